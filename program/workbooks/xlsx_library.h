#pragma once

// libxlsxwriter, loaded when the first workbook is written: a run that writes none
// starts without mapping and relocating it and the zip and cryptography libraries
// it brings, which took longer than all the rest of the program's start-up.

#include <xlsxwriter.h>

// The library's functions the workbook writer calls.
struct XlsxLibrary {
    decltype(&::workbook_new) workbook_new;
    decltype(&::workbook_close) workbook_close;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_add_chart) workbook_add_chart;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_insert_chart) worksheet_insert_chart;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::chart_add_series) chart_add_series;
    decltype(&::chart_title_set_name) chart_title_set_name;
    decltype(&::chart_axis_set_name) chart_axis_set_name;
    decltype(&::chart_series_set_categories) chart_series_set_categories;
    decltype(&::chart_series_set_values) chart_series_set_values;
    decltype(&::chart_series_set_name) chart_series_set_name;
    decltype(&::chart_series_set_line) chart_series_set_line;
    decltype(&::chart_series_set_marker_type) chart_series_set_marker_type;
    decltype(&::chart_series_set_marker_size) chart_series_set_marker_size;
    decltype(&::lxw_strerror) lxw_strerror;
};

// Loads the library on the first call; throws std::runtime_error saying why when
// it cannot.
const XlsxLibrary& xlsx_library();
