/*
 * Opens the spreadsheet library at run time and hands out one table of its functions. The first
 * call of xlsx_library goes through load, where a Loader opens the library and looks up each entry
 * by name. A library that does not open or a name it lacks ends in an exception, so a caller never
 * gets a half-filled table.
 */
#include "program/workbooks/xlsx_library.h"

#include <dlfcn.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

class Loader {
public:
    // RTLD_NOW resolves the library's symbols here, so an unresolvable function fails at loading
    // and not halfway through a workbook.
    Loader()
        : library_(dlopen(BALLISTIKA_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL))
    {
        if (!library_)
            throw std::runtime_error("the spreadsheet library cannot be loaded: " + std::string(dlerror()));
    }

    // The function of the name, of the type the library's header declares (named
    // through decltype, so that no build links against the library itself).
    template<typename Function>
    Function find(const char* name) const
    {
        void* found = dlsym(library_, name);
        if (!found)
            throw std::runtime_error(std::string("the spreadsheet library has no ") + name);
        // The bytes are copied because C++ does not guarantee a cast from an object pointer to a
        // function pointer; the assertion keeps the two sizes equal.
        Function function;
        static_assert(sizeof function == sizeof found);
        std::memcpy(&function, &found, sizeof function);
        return function;
    }

private:
    // Never closed: the pointers in the table outlive the Loader and need the library mapped.
    void* library_;
};

XlsxLibrary load()
{
    Loader library;
#define BALLISTIKA_XLSX_FUNCTION(name) library.find<decltype(&::name)>(#name)
    // The entries fill the fields by position, so their order must stay that of the struct.
    return XlsxLibrary {
        BALLISTIKA_XLSX_FUNCTION(workbook_new),
        BALLISTIKA_XLSX_FUNCTION(workbook_close),
        BALLISTIKA_XLSX_FUNCTION(workbook_add_worksheet),
        BALLISTIKA_XLSX_FUNCTION(workbook_add_format),
        BALLISTIKA_XLSX_FUNCTION(workbook_add_chart),
        BALLISTIKA_XLSX_FUNCTION(worksheet_write_number),
        BALLISTIKA_XLSX_FUNCTION(worksheet_write_string),
        BALLISTIKA_XLSX_FUNCTION(worksheet_set_column),
        BALLISTIKA_XLSX_FUNCTION(worksheet_insert_chart),
        BALLISTIKA_XLSX_FUNCTION(format_set_bold),
        BALLISTIKA_XLSX_FUNCTION(chart_add_series),
        BALLISTIKA_XLSX_FUNCTION(chart_title_set_name),
        BALLISTIKA_XLSX_FUNCTION(chart_axis_set_name),
        BALLISTIKA_XLSX_FUNCTION(chart_series_set_categories),
        BALLISTIKA_XLSX_FUNCTION(chart_series_set_values),
        BALLISTIKA_XLSX_FUNCTION(chart_series_set_name),
        BALLISTIKA_XLSX_FUNCTION(chart_series_set_line),
        BALLISTIKA_XLSX_FUNCTION(chart_series_set_marker_type),
        BALLISTIKA_XLSX_FUNCTION(chart_series_set_marker_size),
        BALLISTIKA_XLSX_FUNCTION(lxw_strerror),
    };
#undef BALLISTIKA_XLSX_FUNCTION
}

}

const XlsxLibrary& xlsx_library()
{
    // Initialised once, even with several threads calling; if load throws, the next call tries
    // again.
    static const XlsxLibrary library = load();
    return library;
}
