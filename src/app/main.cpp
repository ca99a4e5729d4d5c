/*
 * Passes the arguments after the program name to appMain.
 */
#include <iostream>

#include "app/app_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return playrooms::appMain(args, std::cout, std::cerr);
}
