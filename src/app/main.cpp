/*
 * Hands the process arguments and the standard streams to CommandLine and returns its exit code.
 */
#include <iostream>
#include "app/CommandLine.hpp"

int main(int argc, char** argv) { return CommandLine::run(argc, argv, std::cout, std::cerr); }
