/*
 * Loads a whole fixture in binary from the fixtures folder beside this header's compile-time path,
 * and throws if it will not open.
 */
#pragma once
// The byte-exact fixture files of this folder.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string FixtureBytes(const std::string& name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
