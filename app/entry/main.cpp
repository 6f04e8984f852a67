#include <string>
#include <vector>

#include "app/entry/studio_main.h"

int main(int argc, char** argv) {
  return tovik::app::studioMain(std::vector<std::string>(argv + 1, argv + argc));
}
