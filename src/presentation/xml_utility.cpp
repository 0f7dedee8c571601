/*
 * Loads an XML file with pugixml and finds, appends and edits its nodes. The nodes returned are
 * light handles into the document, which must outlive them. An empty handle means "not found", and
 * the methods that take a node do nothing with an empty one. Edits stay in memory, as nothing here
 * saves them.
 */
#include "presentation/xml_utility.h"

namespace Stepdash {

bool XmlUtility::TryGetManifest(const std::string& path, pugi::xml_document& document) {
  document.reset();
  // The default flags drop text made only of white space; the added one keeps it, so the file's
  // line breaks and indentation survive an edit.
  const pugi::xml_parse_result result =
      document.load_file(path.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!result) {
    // A failed parse can leave the part already read in the document.
    document.reset();
    return false;
  }
  return true;
}

pugi::xml_node XmlUtility::GetNode(const pugi::xml_document& document,
                                   const std::string& nodeName) {
  // A name is matched as a name, never read as a query: a manifest's text
  // cannot change what is searched for.
  return document.find_node([&nodeName](const pugi::xml_node& node) {
    // Declarations and processing instructions have names too, so the type is checked as well.
    return node.type() == pugi::node_element && nodeName == node.name();
  });
}

pugi::xml_node XmlUtility::GetNode(pugi::xml_node parent, const std::string& nodeName,
                                   const std::string& attributeName,
                                   const std::string& attributeValue) {
  if (!parent) return {};
  for (pugi::xml_node child : parent.children(nodeName.c_str())) {
    const pugi::xml_attribute attribute = child.attribute(attributeName.c_str());
    // A missing attribute reads as an empty value, so without the first test a search for an empty
    // value would match children that lack the attribute.
    if (attribute && attributeValue == attribute.value()) return child;
  }
  return {};
}

pugi::xml_node XmlUtility::AddNode(pugi::xml_document&, pugi::xml_node parent,
                                   const std::string& nodeName) {
  if (!parent) return {};
  pugi::xml_node element = parent.append_child(nodeName.c_str());
  parent.append_child(pugi::node_pcdata).set_value("\n");
  return element;
}

void XmlUtility::SetNodeAttribute(pugi::xml_document&, pugi::xml_node node,
                                  const std::string& prefix, const std::string& localName,
                                  const std::string&, const std::string& value) {
  if (!node) return;
  // Prefix "a" and name "b" give "a:b"; an empty prefix gives plain "b", without a colon.
  const std::string qualified = prefix.empty() ? localName : prefix + ":" + localName;
  pugi::xml_attribute last;
  for (pugi::xml_attribute attribute : node.attributes())
    if (qualified == attribute.name()) last = attribute;
  if (!last) last = node.append_attribute(qualified.c_str());
  last.set_value(value.c_str());
}

void XmlUtility::AddText(pugi::xml_document&, pugi::xml_node parent, const std::string& text) {
  if (parent) parent.append_child(pugi::node_pcdata).set_value(text.c_str());
}

}  // namespace Stepdash
