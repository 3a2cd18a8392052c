#ifndef ZYL_TESTS_SUPPORT_PYTHON_SCRIPT_H_
#define ZYL_TESTS_SUPPORT_PYTHON_SCRIPT_H_

#include <stdio.h>

#include <string>
#include <vector>

namespace zyl::test {

// Runs a script with the system's python3 (where python3-xlwt, -xlrd and
// -openpyxl live), with args, and gives its output (stderr included).
inline std::string RunPython(const std::string& script, const std::vector<std::string>& args) {
  auto quote = [](const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  };
  std::string command = "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c " + quote(script);
  for (const std::string& arg : args) command += " " + quote(arg);
  command += " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "error|popen";
  for (int ch; (ch = fgetc(pipe)) != EOF;) output += static_cast<char>(ch);
  pclose(pipe);
  return output;
}

}  // namespace zyl::test

#endif  // ZYL_TESTS_SUPPORT_PYTHON_SCRIPT_H_
