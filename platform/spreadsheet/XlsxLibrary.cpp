/*
 * Loads the spreadsheet library on demand and fills a table of function pointers that later calls
 * reuse. The table is handed out only once every lookup has succeeded, so a caller never gets a
 * null entry.
 */
#include "platform/spreadsheet/XlsxLibrary.h"

#include "platform/app/Exceptions.h"
#include "platform/system/Library.h"

namespace platform::spreadsheet {

namespace {

// The field passed in sets the pointer type of the cast, so the name must be that of the function
// the field was declared from.
template <typename Function>
void look(const system::Library& library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(library.symbol(name));
    if (!function)
        throw Exception(QStringLiteral("The spreadsheet library %1 has no function %2")
                            .arg(QStringLiteral(PLANT_XLSXWRITER_SONAME), QLatin1String(name)));
}

}  // namespace

const XlsxLibrary& xlsxLibrary() {
    static system::Library library;
    static XlsxLibrary calls{};
    static bool complete = false;
    if (complete) return calls;
    // After a failed lookup the library stays loaded but complete is still false, so the next call
    // skips the load and looks the functions up again.
    if (!library.isLoaded() && !library.load(QStringLiteral(PLANT_XLSXWRITER_SONAME)))
        throw Exception(QStringLiteral("The spreadsheet library %1 is not installed: %2")
                            .arg(QStringLiteral(PLANT_XLSXWRITER_SONAME), library.errorString()));
    look(library, calls.workbook_new, "workbook_new");
    look(library, calls.workbook_add_worksheet, "workbook_add_worksheet");
    look(library, calls.workbook_add_format, "workbook_add_format");
    look(library, calls.workbook_close, "workbook_close");
    look(library, calls.worksheet_set_column, "worksheet_set_column");
    look(library, calls.worksheet_write_number, "worksheet_write_number");
    look(library, calls.worksheet_write_string, "worksheet_write_string");
    look(library, calls.format_set_num_format, "format_set_num_format");
    look(library, calls.lxw_strerror, "lxw_strerror");
    complete = true;
    return calls;
}

}  // namespace platform::spreadsheet
