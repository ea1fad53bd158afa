#pragma once
// libxlsxwriter, loaded the first time a workbook is written rather than with the module: it
// brings a cryptography library with it whose load alone costs every run of the module (a
// report written without any export) a few milliseconds. Only the calls the workbook writer
// makes are looked up.
#include <xlsxwriter.h>

namespace platform::spreadsheet {

struct XlsxLibrary {
    decltype(&::workbook_new) workbook_new;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::lxw_strerror) lxw_strerror;
};

// The library's calls, loading it the first time; raises platform::Exception when it is not
// installed or lacks one of them. It stays loaded until the module is unloaded.
const XlsxLibrary& xlsxLibrary();

}  // namespace platform::spreadsheet
