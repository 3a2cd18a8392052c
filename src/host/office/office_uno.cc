// The spreadsheet server on LibreOffice Calc, reached through the UNO bridge.
#include "host/office/office_uno.h"

#include <chrono>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XViewDataSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRangeContainer.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <osl/file.hxx>
#include <rtl/ustring.hxx>
#include <string>
#include <thread>
#include <vector>

#include "host/base/broken_pipe.h"
#include "host/base/error.h"
#include "host/office/office_call_pool.h"
#include "host/office/office_process.h"

namespace zyl::host {
namespace {

namespace uno = ::com::sun::star::uno;
namespace beans = ::com::sun::star::beans;
namespace sheet = ::com::sun::star::sheet;
namespace table = ::com::sun::star::table;
namespace css = ::com::sun::star;
using rtl::OString;
using rtl::OUString;
using uno::Any;
using uno::Reference;
using uno::Sequence;
using uno::UNO_QUERY;
using uno::UNO_QUERY_THROW;

#ifndef ZYL_LO_PROGRAM_DIR
// Used when the build defines no directory of its own. LocalContext joins it to other string
// literals, so a replacement must be a quoted literal as well.
#define ZYL_LO_PROGRAM_DIR "/usr/lib/libreoffice/program"
#endif

// The length is passed along, so text is not cut at an embedded zero byte. The bytes are taken as
// UTF-8, which S produces in the other direction.
OUString U(const std::string& text) {
  return OUString(text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8);
}

std::string S(const OUString& text) {
  OString bytes = OUStringToOString(text, RTL_TEXTENCODING_UTF8);
  return std::string(bytes.getStr(), bytes.getLength());
}

beans::PropertyValue Property(const char* name, const Any& value) {
  beans::PropertyValue p;
  p.Name = OUString::createFromAscii(name);
  p.Value = value;
  return p;
}

Sequence<beans::PropertyValue> Properties(const std::vector<beans::PropertyValue>& list) {
  return Sequence<beans::PropertyValue>(list.data(), static_cast<sal_Int32>(list.size()));
}

// The server's errors as the tools see them: one HostError naming the step.
[[noreturn]] void Fail(const std::string& what, const uno::Exception& e) {
  // With an empty message the parentheses are dropped: step "zakres arkusza" and message "x" give
  // "Arkusz kalkulacyjny: zakres arkusza (x)", without a message just the part before the bracket.
  std::string reason = S(e.Message);
  throw HostError("Arkusz kalkulacyjny: " + what + (reason.empty() ? "" : " (" + reason + ")"));
}

// Runs fn and turns a UNO exception into a HostError through Fail. A HostError thrown inside fn
// passes through unchanged, which Get, Add and RenameSheet rely on for their own messages. Nothing
// follows the catch because Fail does not return.
template <typename Fn>
auto Guarded(const std::string& what, Fn fn) -> decltype(fn()) {
  try {
    return fn();
  } catch (const uno::Exception& e) {
    Fail(what, e);
  }
}

// The path is made absolute here because the office is another process and need not share this
// one's working directory. The file does not have to exist yet, so StoreTo can use this for a new
// one. Failures are thrown as HostError directly, and callers need no Guarded around it.
OUString FileUrl(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  OUString url;
  if (ec ||
      osl::FileBase::getFileURLFromSystemPath(U(absolute.string()), url) != osl::FileBase::E_None) {
    throw HostError("Arkusz kalkulacyjny: zła ścieżka pliku " + path);
  }
  return url;
}

// The client's own component context, made once per process.
Reference<uno::XComponentContext> LocalContext() {
  // The result of the first call is kept whatever it is: after a failed bootstrap the empty
  // reference stays, and later launches in this process fail without a new attempt.
  static Reference<uno::XComponentContext> context = [] {
    // Without it the bootstrap cannot find the office's type libraries.
    setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" ZYL_LO_PROGRAM_DIR "/fundamentalrc", 0);
    try {
      return cppu::defaultBootstrap_InitialComponentContext();
    } catch (const uno::Exception&) {
      return Reference<uno::XComponentContext>();
    }
  }();
  return context;
}

// One open workbook. Both references lead to the same document in the office, seen through
// different interfaces. An empty sheets list means "not loaded": Sheet fills it on demand and
// AppendSheet clears it.
struct Document {
  Reference<css::lang::XComponent> component;
  Reference<sheet::XSpreadsheetDocument> spreadsheet;
  std::vector<Reference<sheet::XSpreadsheet>> sheets;  // cached, by index - 1
  // Number format code to its key. Keys come from this document's own format table, so they cannot
  // be shared between workbooks.
  std::map<std::string, sal_Int32> format_keys;
};

// Drives one office process over its bridge. Callers hold integer document ids handed out by Add,
// and give sheets, rows and columns counted from 1; the methods subtract 1 where the UNO
// interfaces count from 0. UNO failures in document calls leave as HostError by way of Guarded.
class UnoOffice : public OfficeBackend {
 public:
  UnoOffice(std::unique_ptr<OfficeProcess> process, Reference<css::bridge::XBridge> bridge,
            Reference<css::frame::XDesktop2> desktop)
      : process_(std::move(process)), bridge_(std::move(bridge)), desktop_(std::move(desktop)) {}
  // After an explicit Shutdown this second call returns at once, since process_ is already null.
  ~UnoOffice() override { Shutdown(); }

  long ProcessId() const override { return process_ ? process_->pid() : 0; }

  bool Alive() override {
    // The desktop is tested first on purpose: Shutdown clears both it and process_, so the short
    // circuit keeps a null process_ from being dereferenced.
    if (!desktop_.is() || !process_->Running()) return false;
    try {
      // The answer is ignored; what counts is the round trip. A process can still be running when
      // its bridge no longer works, and then this call throws.
      desktop_->getCurrentFrame();
      return true;
    } catch (const uno::Exception&) {
      return false;
    }
  }

  // Ends things from the inside out: documents, desktop, bridge, process. Remote references are
  // dropped before the bridge that carries them is disposed, and the process is ended even when
  // the office fails to answer along the way.
  void Shutdown() override {
    if (!process_) return;
    documents_.clear();
    try {
      if (desktop_.is()) desktop_->terminate();
    } catch (const uno::Exception&) {
      // The office goes away while answering; that is the point.
    }
    desktop_.clear();
    try {
      Reference<css::lang::XComponent> bridge(bridge_, UNO_QUERY);
      if (bridge.is()) bridge->dispose();
    } catch (const uno::Exception&) {
    }
    bridge_.clear();
    // Gives the office up to three seconds to leave by itself after terminate, before End turns to
    // signals.
    process_->End(3000);
    // The null pointer marks the shutdown as done: another Shutdown returns early and ProcessId
    // gives 0.
    process_.reset();
  }

  int NewDocument() override {
    return Guarded("nie można utworzyć skoroszytu", [&] {
      Sequence<beans::PropertyValue> args = Properties({Property("Hidden", Any(true))});
      return Add(desktop_->loadComponentFromURL("private:factory/scalc", "_blank", 0, args),
                 "nowy skoroszyt");
    });
  }

  int OpenDocument(const std::string& path, const OpenSpec& spec) override {
    // One text serves two failures: Guarded uses it when the load throws, Add when the load
    // returns no spreadsheet.
    const std::string what = "nie można otworzyć pliku " + path;
    OUString url = FileUrl(path);
    return Guarded(what, [&] {
      // An Any keeps the exact type it was given, and the office reads these two modes as 16-bit
      // values. A plain int would be stored as a 32-bit value and not be extracted, hence the
      // sal_Int16 casts.
      std::vector<beans::PropertyValue> args{
          Property("Hidden", Any(true)),
          Property("MacroExecutionMode", Any(sal_Int16(0))),
          Property("UpdateDocMode", Any(sal_Int16(0))),
      };
      // For dBase the filter is named outright and the encoding number goes along as its option
      // text. For other files the office detects the format itself.
      if (spec.dbase) {
        args.push_back(Property("FilterName", Any(OUString("dBase"))));
        args.push_back(Property("FilterOptions", Any(OUString::number(spec.dbase_encoding))));
      }
      return Add(desktop_->loadComponentFromURL(url, "_blank", 0, Properties(args)), what);
    });
  }

  void CloseDocument(int doc) override {
    auto it = documents_.find(doc);
    // An unknown or already closed id is ignored, so closing twice does nothing, whereas the
    // methods that use Get throw for such an id.
    if (it == documents_.end()) return;
    Reference<css::lang::XComponent> component = it->second.component;
    // The entry goes before the close is tried, so the id is invalid afterwards even if closing
    // throws. The local reference keeps the component reachable until then.
    documents_.erase(it);
    try {
      Reference<css::util::XCloseable> closeable(component, UNO_QUERY);
      if (closeable.is()) {
        // Passing true hands over ownership: a party that vetoes the close becomes responsible for
        // closing the document later. The veto itself arrives as an exception and is reported by
        // Fail.
        closeable->close(true);
      } else {
        component->dispose();
      }
    } catch (const uno::Exception& e) {
      Fail("nie można zamknąć skoroszytu", e);
    }
  }

  void StoreTo(int doc, const std::string& path, WorkbookFormat format) override {
    OUString url = FileUrl(path);
    Guarded("nie można zapisać pliku " + path, [&] {
      Reference<css::frame::XStorable> storable(Get(doc).component, UNO_QUERY_THROW);
      const char* filter =
          format == WorkbookFormat::kXlsx ? "Calc MS Excel 2007 XML" : "MS Excel 97";
      Sequence<beans::PropertyValue> args =
          Properties({Property("FilterName", Any(OUString::createFromAscii(filter))),
                      Property("Overwrite", Any(true))});
      // storeToURL writes a copy and leaves the document's own location unchanged, unlike
      // storeAsURL, so a workbook can be stored several times under different paths and formats.
      storable->storeToURL(url, args);
    });
  }

  int SheetCount(int doc) override {
    return Guarded("arkusze skoroszytu", [&] {
      Reference<css::container::XIndexAccess> sheets(Get(doc).spreadsheet->getSheets(),
                                                     UNO_QUERY_THROW);
      return static_cast<int>(sheets->getCount());
    });
  }

  void AppendSheet(int doc, const std::string& name) override {
    Guarded("nie można dodać arkusza", [&] {
      Document& d = Get(doc);
      Reference<sheet::XSpreadsheets> sheets = d.spreadsheet->getSheets();
      Reference<css::container::XIndexAccess> index(sheets, UNO_QUERY_THROW);
      sal_Int16 count = static_cast<sal_Int16>(index->getCount());
      std::string chosen = name;
      // An empty or already used name is replaced, not extended. With three sheets the first
      // candidate is "Arkusz4"; if that is taken too, "Arkusz5" follows, until a free name is
      // found.
      for (int n = count + 1; chosen.empty() || sheets->hasByName(U(chosen)); ++n) {
        chosen = "Arkusz" + std::to_string(n);
      }
      // The position counts from 0, so the old count puts the new sheet after the last one.
      sheets->insertNewByName(U(chosen), count);
      // The cached list lacks the new sheet; emptying it makes the next Sheet call load it again.
      d.sheets.clear();
    });
  }

  std::string SheetName(int doc, int sheet) override {
    return Guarded("nazwa arkusza", [&] {
      Reference<css::container::XNamed> named(Sheet(doc, sheet), UNO_QUERY_THROW);
      return S(named->getName());
    });
  }

  void RenameSheet(int doc, int sheet, const std::string& name) override {
    Guarded("nie można nazwać arkusza " + name, [&] {
      Reference<css::container::XNamed> named(Sheet(doc, sheet), UNO_QUERY_THROW);
      // Read back afterwards, in the same call, so that the caller learns whether the name was
      // really taken.
      named->setName(U(name));
      // A refused name leaves the old one without any exception.
      if (S(named->getName()) != name) {
        throw HostError("Arkusz kalkulacyjny: nie można nazwać arkusza " + name);
      }
    });
  }

  void ActivateSheet(int doc, int sheet) override {
    Guarded("nie można uaktywnić arkusza", [&] {
      Reference<css::frame::XModel> model(Get(doc).component, UNO_QUERY_THROW);
      Reference<sheet::XSpreadsheetView> view(model->getCurrentController(), UNO_QUERY);
      // A document without a spreadsheet view is left as it is, with no error.
      if (view.is()) view->setActiveSheet(Sheet(doc, sheet));
    });
  }

  // The file's own view data names the sheet it was saved showing (an .xlsx
  // load keeps it there; a hidden .xls load keeps it nowhere, office.cc
  // reads it from the file).
  int ActiveSheet(int doc) override {
    // Asks three sources in turn: the stored view data, the live view, and finally the fixed
    // answer 1. A stored name that matches no sheet counts as no answer and falls through to the
    // live view.
    return Guarded("aktywny arkusz", [&] {
      Document& d = Get(doc);
      Reference<css::document::XViewDataSupplier> supplier(d.component, UNO_QUERY);
      Reference<css::container::XIndexAccess> views =
          supplier.is() ? supplier->getViewData() : Reference<css::container::XIndexAccess>();
      Sequence<beans::PropertyValue> settings;
      // Only the first stored view is consulted. The extraction yields false when the entry has
      // another type, which skips the loop instead of failing.
      if (views.is() && views->getCount() > 0 && (views->getByIndex(0) >>= settings)) {
        for (const beans::PropertyValue& p : settings) {
          OUString name;
          // The stored value is a sheet name while callers expect a number, so the sheets are
          // searched in order and the zero-based match is raised by 1.
          if (p.Name == "ActiveTable" && (p.Value >>= name)) {
            Reference<css::container::XIndexAccess> sheets(d.spreadsheet->getSheets(),
                                                           UNO_QUERY_THROW);
            for (sal_Int32 i = 0; i < sheets->getCount(); ++i) {
              Reference<css::container::XNamed> named(sheets->getByIndex(i), UNO_QUERY_THROW);
              if (named->getName() == name) return static_cast<int>(i) + 1;
            }
          }
        }
      }
      Reference<css::frame::XModel> model(d.component, UNO_QUERY_THROW);
      Reference<sheet::XSpreadsheetView> view(model->getCurrentController(), UNO_QUERY);
      if (!view.is()) return 1;
      Reference<sheet::XCellRangeAddressable> address(view->getActiveSheet(), UNO_QUERY);
      return address.is() ? address->getRangeAddress().Sheet + 1 : 1;
    });
  }

  ShownCell Shown(int doc, int sheet, int row, int column) override {
    return Guarded("nie można odczytać komórki", [&] {
      // UNO takes the column first and counts from 0: row 5, column 2 becomes getCellByPosition(1,
      // 4).
      Reference<table::XCell> cell = Sheet(doc, sheet)->getCellByPosition(column - 1, row - 1);
      ShownCell shown;
      Reference<css::text::XText> text(cell, UNO_QUERY_THROW);
      // This is the text as displayed, with the number format applied; ReadBlock returns the
      // underlying value instead.
      shown.text = S(text->getString());
      Reference<beans::XPropertySet> props(cell, UNO_QUERY_THROW);
      sal_Int32 key = 0;
      props->getPropertyValue("NumberFormat") >>= key;
      Reference<css::util::XNumberFormatsSupplier> supplier(Get(doc).component, UNO_QUERY_THROW);
      // The cell holds just a key; what it means has to be looked up in the same document's format
      // table.
      Reference<beans::XPropertySet> format = supplier->getNumberFormats()->getByKey(key);
      sal_Int16 type = 0;
      format->getPropertyValue("Type") >>= type;
      OUString code;
      format->getPropertyValue("FormatString") >>= code;
      // Type is a set of flags, so it is masked rather than compared. A combined date and time
      // format carries the DATE bit as well and counts as a date.
      shown.date = (type & css::util::NumberFormat::DATE) != 0;
      // The default format goes by different names depending on the locale; either is accepted, in
      // upper or lower case.
      shown.general =
          code.equalsIgnoreAsciiCase("General") || code.equalsIgnoreAsciiCase("Standard");
      return shown;
    });
  }

  // Writes a single block on the calling thread, without the pool. The cells are row by row and
  // must number rows times columns, as PutBlock reads them by position without checking.
  void WriteBlock(int doc, int sheet, const CellRect& rect,
                  const std::vector<Value>& cells) override {
    Reference<table::XCellRange> whole = Guarded("nie można zapisać komórek", [&] {
      return Reference<table::XCellRange>(Sheet(doc, sheet), UNO_QUERY_THROW);
    });
    PutBlock(whole, rect, cells);
  }

  void WriteSheet(int doc, int sheet, const std::vector<FormatRun>& formats,
                  const std::vector<CellBlock>& blocks) override {
    if (formats.empty() && blocks.empty()) return;
    // The document's caches are touched on this thread only.
    Document& d = Get(doc);
    Reference<table::XCellRange> whole = Guarded("nie można zapisać komórek", [&] {
      return Reference<table::XCellRange>(Sheet(doc, sheet), UNO_QUERY_THROW);
    });
    // The calls capture locals and arguments by reference, so all of them must have finished
    // before this function returns. They may run side by side, so none may depend on another
    // having run first; callers therefore pass format runs that share no cell.
    std::vector<std::function<void()>> calls;
    calls.reserve(formats.size() + blocks.size());
    for (const FormatRun& run : formats) {
      if (run.rects.empty()) continue;
      // Keys are resolved here, before the calls start, because FormatKey changes the document's
      // key map and may add a format to the document.
      const sal_Int32 key =
          Guarded("zły format liczby " + run.code, [&] { return FormatKey(d, run.code); });
      calls.push_back([this, &d, &whole, &run, sheet, key] {
        ApplyFormat(d, whole, sheet, run.rects, run.code, key);
      });
    }
    for (const CellBlock& block : blocks) {
      calls.push_back([this, &whole, &block] { PutBlock(whole, block.rect, block.cells); });
    }
    pool_.Run(calls);
  }

  // Copies the values into the nested sequences UNO expects and sends the whole rectangle in one
  // bridge call. It touches no member of the class, which lets WriteSheet run several at once.
  void PutBlock(const Reference<table::XCellRange>& whole, const CellRect& rect,
                const std::vector<Value>& cells) {
    Guarded("nie można zapisać komórek", [&] {
      Sequence<Sequence<Any>> rows(rect.rows());
      Sequence<Any>* row_data = rows.getArray();
      size_t k = 0;
      for (int r = 0; r < rect.rows(); ++r) {
        row_data[r].realloc(rect.columns());
        Any* out = row_data[r].getArray();
        // k runs on across rows: in a block of 2 rows and 3 columns, the last cell (r = 1, c = 2)
        // is cells[5].
        for (int c = 0; c < rect.columns(); ++c, ++k) {
          const Value& v = cells[k];
          // Kinds other than number and text end up blank here. Worksheet::Buffer has already
          // turned dates and logical values into numbers, so they arrive in the first branch.
          if (v.is_number()) {
            out[c] <<= v.number();
          } else if (v.is_text()) {
            out[c] <<= U(v.text());
          } else {
            out[c] <<= OUString();  // an empty text empties the cell
          }
        }
      }
      Reference<sheet::XCellRangeData> data(RangeOf(whole, rect), UNO_QUERY_THROW);
      // The array must have exactly the range's dimensions. Strings are stored as literal text,
      // unlike with setFormulaArray, so a text starting with "=" does not become a formula.
      data->setDataArray(rows);
    });
  }

  // Returns the values row by row, the same order PutBlock takes. Dates come back as their serial
  // numbers, since the data array carries no formats.
  std::vector<Value> ReadBlock(int doc, int sheet, const CellRect& rect) override {
    return Guarded("nie można odczytać komórek", [&] {
      Reference<sheet::XCellRangeData> data(Range(doc, sheet, rect), UNO_QUERY_THROW);
      Sequence<Sequence<Any>> rows = data->getDataArray();
      std::vector<Value> out;
      out.reserve(static_cast<size_t>(rect.rows()) * rect.columns());
      for (const Sequence<Any>& row : rows) {
        for (const Any& cell : row) {
          double number = 0;
          OUString text;
          // Numbers are tried first; an empty text or anything else becomes a default Value, so
          // the result keeps one entry per cell and positions stay computable.
          if (cell >>= number) {
            out.emplace_back(number);
          } else if ((cell >>= text) && !text.isEmpty()) {
            out.emplace_back(S(text));
          } else {
            out.emplace_back();
          }
        }
      }
      return out;
    });
  }

  CellRect UsedArea(int doc, int sheet) override {
    return Guarded("zakres arkusza", [&] {
      Reference<sheet::XSpreadsheet> s = Sheet(doc, sheet);
      Reference<sheet::XSheetCellCursor> cursor = s->createCursor();
      Reference<sheet::XUsedAreaCursor> used(cursor, UNO_QUERY_THROW);
      used->gotoStartOfUsedArea(false);
      // The first move places the cursor without extending it; true here extends it from that
      // start to the end, so the cursor spans the used area.
      used->gotoEndOfUsedArea(true);
      Reference<sheet::XCellRangeAddressable> address(cursor, UNO_QUERY_THROW);
      table::CellRangeAddress a = address->getRangeAddress();
      // The area is reported from A1 even if the data starts further in: with cells used in B3:D7,
      // EndRow is 6 and EndColumn 3, giving {1, 1, 7, 4}.
      CellRect rect{1, 1, a.EndRow + 1, a.EndColumn + 1};
      // An empty sheet also reports A1 alone, so the cell itself decides. If it is empty, the
      // result has bottom 0 and right 0, and Worksheet::TakeBlocks then treats every row from 1 on
      // as fresh.
      if (a.EndRow == 0 && a.EndColumn == 0 &&
          s->getCellByPosition(0, 0)->getType() == table::CellContentType_EMPTY) {
        rect.bottom = 0;
        rect.right = 0;
      }
      return rect;
    });
  }

  void SetNumberFormat(int doc, int sheet, const std::vector<CellRect>& rects,
                       const std::string& code) override {
    if (rects.empty()) return;
    Document& d = Get(doc);
    Reference<table::XCellRange> whole;
    const sal_Int32 key = Guarded("zły format liczby " + code, [&] {
      // Resolved inside the guard, so that a failing sheet lookup is reported like a bad format;
      // ApplyFormat below has a guard of its own.
      whole.set(Sheet(doc, sheet), UNO_QUERY_THROW);
      return FormatKey(d, code);
    });
    ApplyFormat(d, whole, sheet, rects, code, key);
  }

  // Safe beside other calls of one WriteSheet: it reads only what the
  // caller resolved.
  void ApplyFormat(const Document& d, const Reference<table::XCellRange>& whole, int sheet,
                   const std::vector<CellRect>& rects, const std::string& code, sal_Int32 key) {
    Guarded("zły format liczby " + code, [&] {
      Reference<beans::XPropertySet> props;
      // A single rectangle is formatted directly, which spares the extra bridge calls needed to
      // build a range container.
      if (rects.size() == 1) {
        props.set(RangeOf(whole, rects[0]), UNO_QUERY_THROW);
      } else {
        Reference<css::lang::XMultiServiceFactory> factory(d.component, UNO_QUERY_THROW);
        Reference<sheet::XSheetCellRangeContainer> ranges(
            factory->createInstance("com.sun.star.sheet.SheetCellRanges"), UNO_QUERY_THROW);
        Sequence<table::CellRangeAddress> addresses(static_cast<sal_Int32>(rects.size()));
        table::CellRangeAddress* a = addresses.getArray();
        for (size_t i = 0; i < rects.size(); ++i) {
          // Addresses count from 0: for sheet 2 and cells C5:D9, Sheet is 1, the columns are 2 to
          // 3 and the rows 4 to 8.
          a[i].Sheet = static_cast<sal_Int16>(sheet - 1);
          a[i].StartColumn = rects[i].left - 1;
          a[i].StartRow = rects[i].top - 1;
          a[i].EndColumn = rects[i].right - 1;
          a[i].EndRow = rects[i].bottom - 1;
        }
        // false keeps the ranges as given instead of merging them. ExactRects already produces
        // rectangles that do not overlap.
        ranges->addRangeAddresses(addresses, false);
        props.set(ranges, UNO_QUERY_THROW);
      }
      // Set once for the whole collection, however many rectangles it holds.
      props->setPropertyValue("NumberFormat", Any(key));
    });
  }

  void FitColumns(int doc, int sheet, int first, int last) override {
    Guarded("nie można dopasować kolumn", [&] {
      // Row 1 serves just to name the columns; getColumns then stands for the columns themselves,
      // and the width is fitted to them.
      Reference<table::XColumnRowRange> range(Range(doc, sheet, CellRect{1, first, 1, last}),
                                              UNO_QUERY_THROW);
      Reference<beans::XPropertySet> columns(range->getColumns(), UNO_QUERY_THROW);
      columns->setPropertyValue("OptimalWidth", Any(true));
    });
  }

 private:
  int Add(const Reference<css::lang::XComponent>& component, const std::string& what) {
    Reference<sheet::XSpreadsheetDocument> spreadsheet(component, UNO_QUERY);
    if (!spreadsheet.is()) {
      // A load the office refuses gives no document and no exception.
      if (component.is()) {
        Reference<css::util::XCloseable> closeable(component, UNO_QUERY);
        // The office may have opened the file as another kind of document. It gets no id, so
        // nobody could close it later; it is closed here before the error is thrown.
        if (closeable.is()) closeable->close(true);
      }
      throw HostError("Arkusz kalkulacyjny: " + what);
    }
    DropUndoAndPaint(component);
    // Ids rise from 1 and are not reused, so an id kept after closing leads to the error in Get
    // rather than to a different workbook.
    int id = ++last_id_;
    documents_[id] = Document{component, spreadsheet, {}, {}};
    return id;
  }

  // Nobody undoes an automated edit or looks at its window, yet every write
  // and format would copy the cells it replaces into an undo document and
  // repaint the hidden view. Neither touches what a save writes.
  static void DropUndoAndPaint(const Reference<css::lang::XComponent>& component) {
    try {
      Reference<beans::XPropertySet> props(component, UNO_QUERY);
      if (props.is()) props->setPropertyValue("IsUndoEnabled", Any(false));
      Reference<css::frame::XModel> model(component, UNO_QUERY);
      if (model.is()) model->lockControllers();  // for the document's life
    } catch (const uno::Exception&) {
      // An office without these keeps its undo and paints; only slower.
    }
  }

  // The reference stays valid while other documents are opened or closed, because map entries do
  // not move; it ends with the closing of this one.
  Document& Get(int doc) {
    auto it = documents_.find(doc);
    if (it == documents_.end()) throw HostError("Arkusz kalkulacyjny: skoroszyt jest zamknięty");
    return it->second;
  }

  Reference<sheet::XSpreadsheet> Sheet(int doc, int sheet) {
    Document& d = Get(doc);
    // Loads all sheet references at once, so later calls on this document need no bridge traffic
    // to find a sheet. Renaming keeps the cache valid, since it holds the sheet objects and not
    // their names.
    if (d.sheets.empty()) {
      Reference<css::container::XIndexAccess> sheets(d.spreadsheet->getSheets(), UNO_QUERY_THROW);
      for (sal_Int32 i = 0; i < sheets->getCount(); ++i) {
        d.sheets.emplace_back(sheets->getByIndex(i), UNO_QUERY_THROW);
      }
    }
    if (sheet < 1 || sheet > static_cast<int>(d.sheets.size())) {
      throw HostError("Arkusz kalkulacyjny: nie ma arkusza " + std::to_string(sheet));
    }
    return d.sheets[sheet - 1];
  }

  Reference<table::XCellRange> Range(int doc, int sheet, const CellRect& rect) {
    return RangeOf(Reference<table::XCellRange>(Sheet(doc, sheet), UNO_QUERY_THROW), rect);
  }

  // Static, with no access to the document caches, so pool threads may use it. The order of
  // arguments is left, top, right, bottom: {2, 2, 10, 4}, which is B2:D10, becomes (1, 1, 3, 9).
  static Reference<table::XCellRange> RangeOf(const Reference<table::XCellRange>& whole,
                                              const CellRect& rect) {
    return whole->getCellRangeByPosition(rect.left - 1, rect.top - 1, rect.right - 1,
                                         rect.bottom - 1);
  }

  sal_Int32 FormatKey(Document& d, const std::string& code) {
    auto it = d.format_keys.find(code);
    if (it != d.format_keys.end()) return it->second;
    Reference<css::util::XNumberFormatsSupplier> supplier(d.component, UNO_QUERY_THROW);
    Reference<css::util::XNumberFormats> formats = supplier->getNumberFormats();
    // Lookup and adding must use the same locale, or a format added once would not be found again
    // by queryKey.
    css::lang::Locale locale("pl", "PL", "");
    sal_Int32 key = formats->queryKey(U(code), locale, false);
    // A negative key means the document has no such format yet. A malformed code makes addNew
    // throw, so it is not cached, and the caller's guard names the code.
    if (key < 0) key = formats->addNew(U(code), locale);
    d.format_keys[code] = key;
    return key;
  }

  std::unique_ptr<OfficeProcess> process_;
  Reference<css::bridge::XBridge> bridge_;
  Reference<css::frame::XDesktop2> desktop_;
  std::map<int, Document> documents_;
  int last_id_ = 0;
  // With the caller, four calls at once: past that the office's own turn
  // taking leaves nothing to gain.
  CallPool pool_{3};
};

}  // namespace

std::unique_ptr<OfficeProcess> LaunchLibreOffice(const std::string& program) {
  // The bridge's writer thread sends to the office's socket; an office that
  // dies must reach the tool as an error, not end the process.
  IgnoreBrokenPipes();
  // Checked before the start: without a client context nothing could connect to the office, so no
  // process is launched.
  if (!LocalContext().is()) return nullptr;
  // Returns without waiting for the office to listen; ConnectLibreOffice does that. The separate
  // profile matters because an office started on a profile already in use hands its request to the
  // running instance and exits.
  return OfficeProcess::Start(
      program,
      {"--headless", "--invisible", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
       "--accept=pipe,name={pipe};urp;", "-env:UserInstallation={profile}"});
}

// Takes over the process and tries to reach it until the deadline. On success the returned backend
// owns the process; otherwise it is ended here and the result is nullptr.
std::unique_ptr<OfficeBackend> ConnectLibreOffice(std::unique_ptr<OfficeProcess> process,
                                                  int timeout_ms) {
  if (!process) return nullptr;
  Reference<uno::XComponentContext> local = LocalContext();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // Must name the same pipe that LaunchLibreOffice passes in the --accept argument.
  const OUString address = U("pipe,name=" + process->pipe_name());
  // Stops early when the process has exited, rather than using up the timeout. The deadline is
  // checked between attempts, so one already under way is not cut short.
  while (local.is() && std::chrono::steady_clock::now() < deadline && process->Running()) {
    try {
      Reference<css::connection::XConnector> connector = css::connection::Connector::create(local);
      Reference<css::connection::XConnection> connection = connector->connect(address);
      Reference<css::bridge::XBridgeFactory2> factory = css::bridge::BridgeFactory::create(local);
      Reference<css::bridge::XBridge> bridge =
          factory->createBridge("", "urp", connection, Reference<css::bridge::XInstanceProvider>());
      // Fetches the office's own component context by its published name. The desktop created from
      // it lives in the office process, not in this one.
      Reference<uno::XComponentContext> remote(bridge->getInstance("StarOffice.ComponentContext"),
                                               UNO_QUERY_THROW);
      Reference<css::frame::XDesktop2> desktop = css::frame::Desktop::create(remote);
      // The process is handed over after the steps that can fail; an exception before this leaves
      // it with this function for the next attempt.
      return std::make_unique<UnoOffice>(std::move(process), bridge, desktop);
    } catch (const css::connection::NoConnectException&) {
      // Not listening yet.
    } catch (const uno::Exception&) {
      // Listening but not ready to serve.
    }
    // With this pause, a timeout of 1000 ms allows at most 20 attempts.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Reached on timeout, early exit or a missing client context; no grace is given, as there is no
  // session to finish.
  process->End();
  return nullptr;
}

// A failed launch needs no check here: ConnectLibreOffice returns nullptr for a null process.
std::unique_ptr<OfficeBackend> StartLibreOffice(const std::string& program, int timeout_ms) {
  return ConnectLibreOffice(LaunchLibreOffice(program), timeout_ms);
}

}  // namespace zyl::host
