/*
 * Runs kvdb on the arguments after the program name, printing any escaping exception to standard
 * error as a failure.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
  try {
    return kvn::kvdb::RunKvdb(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                              std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "kvdb: " << e.what() << '\n';
    return kvn::kvdb::kExitFailure;
  }
}
