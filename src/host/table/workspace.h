#ifndef ZYL_HOST_WORKSPACE_H_
#define ZYL_HOST_WORKSPACE_H_

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/clock.h"
#include "host/base/codepage.h"
#include "host/table/table.h"

namespace zyl::host {

// The work areas of one tool run: tables open under aliases, one of them
// selected. Aliases are matched without regard to case.
class Workspace {
 public:
  // clock dates the headers of the tables changed through this workspace
  // (empty: the system's date).
  explicit Workspace(Clock clock = {});
  ~Workspace();  // closes every table

  // Opens the DBF file at path under alias and selects it. A table already
  // open under the alias is closed first. The code page comes from the
  // header's language byte, else fallback. Orders registered for the file
  // with RegisterOrders are built and the first one (or `order`, when
  // given) is made active.
  // A missing, unreadable or damaged file throws HostError naming the file
  // and the fault; nothing is left open under the alias then.
  Table& Open(const std::string& path, std::string_view alias, OpenMode mode,
              std::string_view order = "", CodePage fallback = CodePage::k852);

  // Creates an empty table at path with the given fields (a file already
  // there is replaced). The file is written under a temporary name and
  // renamed, so it is either complete or absent.
  static void Create(const std::string& path, const std::vector<FieldSpec>& fields,
                     CodePage code_page = CodePage::k852, const Clock& clock = {});

  // Index tags the host keeps for a table file (the firm's .cdx tags). They
  // live in memory only: no index file is ever written or removed. The tags
  // are built when the file is next opened, and at once for an open table
  // (unless they are the tags already registered, which it holds).
  void RegisterOrders(const std::string& path, std::vector<IndexTag> tags);

  void Close(std::string_view alias);  // no table under alias: nothing
  void CloseAll();

  Table* Find(std::string_view alias);
  // The table under alias, else HostError ("nie otwarto tabeli ...").
  Table& Get(std::string_view alias);
  // Selects the table under alias (HostError when none is open).
  Table& Select(std::string_view alias);
  // The selected table, nullptr when none.
  Table* Selected();
  std::vector<std::string> Aliases() const;

 private:
  Clock clock_;
  std::map<std::string, std::unique_ptr<Table>> tables_;  // by lower-case alias
  std::map<std::string, std::vector<IndexTag>> orders_;   // by file path
  std::string selected_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_WORKSPACE_H_
