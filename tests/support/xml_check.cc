/*
 * Checks XML files with outside tools: xmllint judges the file and a Python script lists its
 * content. Both run through RunLines, which splits a command's output into lines.
 */
#include "support/xml_check.h"

#include <stdio.h>

namespace zyl::test {
namespace {

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::vector<std::string> RunLines(const std::string& command) {
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"error|popen"};
  std::string line;
  for (int ch; (ch = fgetc(pipe)) != EOF;) {
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(ch);
    }
  }
  if (!line.empty()) lines.push_back(line);
  const int status = pclose(pipe);
  // A command that fails without a word still leaves a line, so it cannot pass for an accepted
  // file. The number is pclose's wait status: on Linux exit code 1 shows as 256.
  if (status != 0 && lines.empty()) lines.push_back("error|status " + std::to_string(status));
  return lines;
}

// stack and text grow and shrink together, so character data that expat delivers in pieces gathers
// at the innermost open element. An element's text is listed at its end tag, and blank text is
// dropped: <a> <b>x</b></a> gives only a/b|x besides any encoding line. Printing waits for the
// whole parse, so a broken file gives the error alone.
constexpr const char* kScript = R"PY(
import sys
import xml.parsers.expat
out = []
stack = []
text = []
def decl(version, encoding, standalone):
    out.append('encoding|%s' % encoding)
def start(name, attrs):
    stack.append(name)
    text.append('')
    if name == 'Pole':
        out.append('Pole|%s|%s' % (attrs.get('Name'), attrs.get('Value')))
def end(name):
    t = text.pop()
    if t.strip():
        out.append('%s|%s' % ('/'.join(stack), t))
    stack.pop()
def chars(data):
    text[-1] += data
p = xml.parsers.expat.ParserCreate()
p.XmlDeclHandler = decl
p.StartElementHandler = start
p.EndElementHandler = end
p.CharacterDataHandler = chars
try:
    with open(sys.argv[1], 'rb') as f:
        p.ParseFile(f)
    print('\n'.join(out))
except Exception as e:
    print('error|' + str(e).replace('\n', ' '))
)PY";

}  // namespace

std::string XmllintComplaint(const std::string& path) {
  std::string complaint;
  for (const std::string& line : RunLines("/usr/bin/xmllint --noout " + Quoted(path) + " 2>&1")) {
    complaint += line + "\n";
  }
  return complaint;
}

std::vector<std::string> ReadXmlWithPython(const std::string& path) {
  return RunLines("PYTHONIOENCODING=utf-8 /usr/bin/python3 -c " + Quoted(kScript) + " " +
                  Quoted(path) + " 2>&1");
}

}  // namespace zyl::test
