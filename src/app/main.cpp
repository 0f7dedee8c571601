/*
 * Passes the arguments and standard streams on; the result becomes the exit status.
 */
#include <iostream>

#include "app/cli.h"

int main(int argc, char** argv) { return app::Run(argc, argv, std::cout, std::cerr); }
