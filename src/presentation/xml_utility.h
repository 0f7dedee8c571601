#pragma once

#include <pugixml.hpp>
#include <string>

namespace Stepdash {

/// Small helpers for reading and editing an XML manifest (the build tools'
/// platform manifests); nothing in the running game calls them.
struct XmlUtility {
  /// Loads the file keeping its white space; false (and an empty document)
  /// when it cannot be read or parsed.
  static bool TryGetManifest(const std::string& path, pugi::xml_document& document);
  /// The first element of that name anywhere in the document ("//name").
  static pugi::xml_node GetNode(const pugi::xml_document& document, const std::string& nodeName);
  /// The first child of `parent` of that name whose attribute has that value;
  /// empty without a parent or a match.
  static pugi::xml_node GetNode(pugi::xml_node parent, const std::string& nodeName,
                                const std::string& attributeName,
                                const std::string& attributeValue);
  /// Appends an element, then a line break, to `parent`; returns the element.
  static pugi::xml_node AddNode(pugi::xml_document& document, pugi::xml_node parent,
                                const std::string& nodeName);
  /// Sets `prefix:localName` (the last such attribute when several), or
  /// appends it. The namespace URI is the prefix's declaration's business in
  /// this document model; it is accepted for the callers' sake.
  static void SetNodeAttribute(pugi::xml_document& document, pugi::xml_node node,
                               const std::string& prefix, const std::string& localName,
                               const std::string& namespaceURI, const std::string& value);
  static void AddText(pugi::xml_document& document, pugi::xml_node parent, const std::string& text);
};

}  // namespace Stepdash
