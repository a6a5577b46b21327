#include <iostream>

int main() {
  std::cerr << "usage: guide play SCENE [SCRIPT] | guide check SCENE\n";
  return 2;
}
