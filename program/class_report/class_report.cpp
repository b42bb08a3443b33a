/*
 * Runs the report from the named inputs to the written output: the form is settled from the
 * output's extension, the inputs are read into results, the figures are worked out from them, and
 * the page or the workbook is built from both. results has to stay alive until then, as the
 * figures point into it.
 */
#include "program/class_report/class_report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/common/translation.h"
#include "platform/files/atomic_file.h"
#include "program/class_report/report_page.h"
#include "program/class_report/report_workbook.h"
#include "program/cli/options.h"
#include "text/shown_text.h"

namespace {

namespace fs = std::filesystem;

enum class ReportForm { page, workbook };

ReportForm form_of(const std::string& output)
{
    std::string extension = fs::path(output).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".html" || extension == ".htm")
        return ReportForm::page;
    if (extension == ".xlsx")
        return ReportForm::workbook;
    throw UsageError { filled(translated("--report writes REPORT.html or REPORT.xlsx, not {path}"), { { "path", shown_text(output) } }) };
}

}

void write_class_report(const std::vector<std::string>& inputs, const std::string& output, std::ostream& notes)
{
    // A wrong extension is refused before the inputs are read.
    ReportForm form = form_of(output);
    std::error_code error;
    // An output that does not exist yet cannot be compared; the error code keeps that from
    // throwing, and the answer is false.
    for (const std::string& input : inputs)
        if (fs::equivalent(input, output, error))
            throw UsageError { filled(translated("--report cannot write its report over its own input {path}"), { { "path", shown_text(output) } }) };
    ClassResults results = read_class_results(inputs, notes);
    ClassFigures figures = class_figures(results);
    if (form == ReportForm::workbook)
        return write_workbook(output, report_workbook(results, figures));
    std::string page = report_page(results, figures);
    AtomicFile file(output);
    if (std::fwrite(page.data(), 1, page.size(), file.stream()) != page.size())
        throw std::runtime_error(filled(translated("cannot write the report {path}"), { { "path", shown_text(output) } }));
    // Reached after the whole page has been handed to the stream; a short write throws before it.
    file.commit();
}
