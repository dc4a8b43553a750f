// SPDX-License-Identifier: MIT
#include "env/ConfigCSV.h"

#include <charconv>
#include <ctime>
#include <stdexcept>

#include "engine/Error.h"
#include "engine/Log.h"
#include "services/Utils.h"

namespace {

// Turns comma-separated text into rows kept in memory and answers lookups by key from them. While
// loading, the text is cut into lines, each line into fields, and the trimmed rows and their keys
// go into two vectors that share one index. A lookup finds its rows, picks the field for the
// device class and, for a typed value, splits that field again with the same field parser; a point
// is therefore written as a quoted field such as "12,34". Malformed quotes throw while loading,
// but a value that does not convert during a lookup just gives nothing.
constexpr const char* kWhiteSpace = " \t\v\f\r\n";

// Blanks inside the text stay. A text of blanks alone returns early, as substr would throw on the
// npos start.
std::string trim(const std::string& s) {
    size_t begin = s.find_first_not_of(kWhiteSpace);
    if (begin == std::string::npos) return "";
    size_t end = s.find_last_not_of(kWhiteSpace);
    return s.substr(begin, end - begin + 1);
}

/// Splits `line` into `fields`. On a malformed quoted field returns false and
/// describes the fault in `error` (without quoting the line's content, which
/// may hold identifiers).
bool parseFields(const std::string& line, char separator, std::vector<std::string>& fields,
                 std::string& error) {
    const size_t n = line.size();
    size_t i = 0;
    // Each pass starts at the first character of a field. "a,,b" gives three fields with an empty
    // middle one; an empty line gives none, and a separator that ends the line adds no empty field
    // after it.
    while (i < n) {
        // A quote has its special meaning only as the very first character of a field; after a
        // leading blank it is plain text and stays in the field.
        if (line[i] != '"') {
            size_t sep = line.find(separator, i);
            if (sep == std::string::npos) {
                fields.push_back(line.substr(i));
                return true;
            }
            fields.push_back(line.substr(i, sep - i));
            i = sep + 1;
            continue;
        }

        // Quoted: runs of text between quotes; a quote right after a closing
        // quote is a doubled quote and opens the next run.
        std::string field;
        size_t open = i;
        size_t close;
        // For "a""b" the first run adds a, the quote right behind its end adds one quote and opens
        // the second run, and that adds b: the field is a"b.
        for (;;) {
            close = line.find('"', open + 1);
            if (close == std::string::npos) {
                // Columns count from 1, and `i` is still the start of the field however many runs
                // were read.
                error = "the quoted field starting at column " + std::to_string(i + 1) + " is never closed";
                return false;
            }
            field.append(line, open + 1, close - open - 1);
            if (close + 1 < n && line[close + 1] == '"') {
                field.push_back('"');
                open = close + 1;
                continue;
            }
            break;
        }
        fields.push_back(std::move(field));
        size_t next = close + 1;
        if (next == n) return true;
        // Not even a blank may stand between the closing quote and the separator.
        if (line[next] != separator) {
            error = "the closing quote at column " + std::to_string(close + 1) + " is followed by '" +
                    std::string(1, line[next]) + "' instead of the separator or the end of the line";
            return false;
        }
        i = next + 1;
    }
    return true;
}

/// A decimal number with optional blanks around it: [+-]digits[.digits][e[+-]digits].
std::optional<double> readNumber(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return std::nullopt;
    size_t end = text.find_last_not_of(" \t") + 1;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;

    // Check the shape first: from_chars alone would also take "inf", "nan" and
    // hexadecimal forms, which no setting in the file means.
    const char* p = first;
    if (p < last && (*p == '+' || *p == '-')) ++p;
    const char* digits = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    bool intDigits = p > digits;
    bool fracDigits = false;
    if (p < last && *p == '.') {
        ++p;
        const char* frac = p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
        fracDigits = p > frac;
    }
    // One side of the point is enough: "5." and ".5" pass, while "." or a lone sign does not.
    if (!intDigits && !fracDigits) return std::nullopt;
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < last && (*p == '+' || *p == '-')) ++p;
        const char* exp = p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
        if (p == exp) return std::nullopt;
    }
    // Anything left over, as in "12px" or "1 2", makes the whole text no number.
    if (p != last) return std::nullopt;

    if (*first == '+') ++first;  // from_chars takes no plus sign
    double value = 0;
    auto result = std::from_chars(first, last, value);
    // The shape is right by now, but the value may still not fit a double: 1e999 is reported
    // through `ec`.
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return value;
}

// "3" gives a single number and "1,2,3" a list. An empty text has no fields, so it gives an empty
// list and not nothing.
std::optional<ConfigCSV::Number> numberFromText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::vector<std::string> fields;
    std::string error;
    // A value that is not a well-formed line is simply not a number.
    if (!parseFields(*text, ',', fields, error)) return std::nullopt;
    if (fields.size() == 1) {
        auto value = readNumber(fields[0]);
        if (!value) return std::nullopt;
        return ConfigCSV::Number{{*value}, false};
    }
    std::vector<double> list;
    for (const auto& field : fields) {
        // An entry that is no number is left out without failing the list: "1,x,3" gives 1 and 3.
        if (auto value = readNumber(field)) list.push_back(*value);
    }
    return ConfigCSV::Number{std::move(list), true};
}

/// The two numbers of a point or size, or none.
std::optional<std::pair<double, double>> pairFromText(const std::optional<std::string>& text) {
    auto number = numberFromText(text);
    if (!number) return std::nullopt;
    // Exactly two numbers are needed, so both "5" and "1,2,3" give nothing.
    if (!number->isList || number->values.size() != 2) return std::nullopt;
    return std::make_pair(number->values[0], number->values[1]);
}

std::optional<engine::Vec2> pointFromText(const std::optional<std::string>& text) {
    auto pair = pairFromText(text);
    if (!pair) return std::nullopt;
    return engine::Vec2(static_cast<float>(pair->first), static_cast<float>(pair->second));
}

std::optional<engine::Size> sizeFromText(const std::optional<std::string>& text) {
    auto pair = pairFromText(text);
    if (!pair) return std::nullopt;
    return engine::Size(static_cast<float>(pair->first), static_cast<float>(pair->second));
}

// The distance from the first of three neighbouring fields to the one of the device class. The
// order 0, 1, 2 has to match the file's columns: iphone4, iphone5, ipad.
size_t deviceOffset(DeviceClass deviceClass) {
    switch (deviceClass) {
        case DeviceClass::IPhone5:
            return 1;
        case DeviceClass::IPad:
            return 2;
        case DeviceClass::IPhone4:
            break;
    }
    return 0;
}

}  // namespace

// --- Reading ---

std::shared_ptr<ConfigCSV> ConfigCSV::create(const std::string& fileName, DeviceClass deviceClass) {
    // std::clock counts processor time, so the seconds logged at the end are not the elapsed time
    // when loading has to wait.
    const std::clock_t start = std::clock();

    std::unique_ptr<FileData> data(Utils::sharedUtils()->getFileData(fileName));
    if (!data) throw engine::Error("ConfigCSV: cannot read file " + fileName);
    std::vector<std::string> lines = splitLines(data->getData());
    // The lines are copies, so the file's bytes can be freed before the rows are built.
    data.reset();

    engine::logMessage("total %d CSV lines in file %s", static_cast<int>(lines.size()), fileName.c_str());

    // The constructor is private, which std::make_shared could not call.
    std::shared_ptr<ConfigCSV> reader(new ConfigCSV(deviceClass));
    reader->m_rows.reserve(lines.size());
    reader->m_keys.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        Row row;
        std::string error;
        if (!parseFields(lines[i], ',', row, error)) {
            throw engine::Error("ConfigCSV: malformed quoted field in line " + std::to_string(i + 1) +
                                " of " + fileName + ": " + error);
        }
        // Trimming comes after the quotes are gone, so blanks at the ends of a quoted field are
        // removed too.
        for (auto& field : row) field = trim(field);
        // The key is copied before the row is moved away in the next step. A row without fields
        // still adds an entry, as lookups use one index for both vectors.
        reader->m_keys.push_back(row.empty() ? std::nullopt : std::optional<std::string>(row[0]));
        reader->m_rows.push_back(std::move(row));
    }

    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    engine::logMessage("ConfigCSV: CSV parsed in %.2f seconds", seconds);
    return reader;
}

std::vector<std::string> ConfigCSV::splitLines(const std::string& text) {
    std::string folded;
    folded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // "a\r\nb" becomes "a\nb", hence two lines. Three breaks in a row fold into two, since the
        // third has no partner, and leave one empty line between the texts.
        const char c = text[i] == '\r' ? '\n' : text[i];
        const bool nextIsBreak = i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r');
        folded.push_back(c);
        if (c == '\n' && nextIsBreak) ++i;  // the pair becomes one; scanning goes on after it
    }

    std::vector<std::string> lines;
    size_t begin = 0;
    for (;;) {
        size_t end = folded.find('\n', begin);
        // The rest is added even when empty, so the result always has at least one line; empty
        // text gives one empty line.
        if (end == std::string::npos) {
            lines.push_back(folded.substr(begin));
            return lines;
        }
        lines.push_back(folded.substr(begin, end - begin));
        begin = end + 1;
    }
}

std::vector<std::string> ConfigCSV::parseCSVLine(const std::string& line, char separator,
                                                 const LineCallback& callback) {
    std::vector<std::string> fields;
    std::string error;
    if (!parseFields(line, separator, fields, error)) {
        throw engine::Error("ConfigCSV: malformed quoted field: " + error);
    }
    // The callback gets the vector itself, so its changes to the fields are in the result.
    if (callback) callback(fields);
    return fields;
}

// --- Lookups ---

size_t ConfigCSV::firstLookupRow() const {
    // The flag is read at each lookup, so changing it takes effect without parsing again.
    return ignoreHeader ? 1 : 0;
}

// Scans from the top, so the first of several equal keys wins. Rows without fields have no key and
// do not match even an empty `key`. The row returned is a copy.
ConfigCSV::Row ConfigCSV::line(const std::string& key) const {
    for (size_t i = firstLookupRow(); i < m_rows.size(); ++i) {
        if (m_keys[i] && *m_keys[i] == key) return m_rows[i];
    }
    return {};
}

// The pointers lead into m_rows and hold only while the reader lives and its rows are unchanged.
// An empty `text` matches every row that has a key.
std::vector<const ConfigCSV::Row*> ConfigCSV::rowsKeyContains(const std::string& text) const {
    std::vector<const Row*> found;
    for (size_t i = firstLookupRow(); i < m_rows.size(); ++i) {
        if (m_keys[i] && m_keys[i]->find(text) != std::string::npos) found.push_back(&m_rows[i]);
    }
    return found;
}

// Copies the rows, so the caller's result does not depend on the reader's lifetime.
std::vector<ConfigCSV::Row> ConfigCSV::linesKeyContains(const std::string& text) const {
    std::vector<Row> lines;
    for (const Row* row : rowsKeyContains(text)) lines.push_back(*row);
    return lines;
}

// With `firstField` 1, the row key,10,,30 gives 30 for the ipad (index 3) but 10 for the iphone5,
// whose field is empty. The fallback is returned even when it is empty itself; nothing comes back
// only when the row ends before `firstField`.
std::optional<std::string> ConfigCSV::chooseValue(const Row& row, size_t firstField) const {
    const size_t field = firstField + deviceOffset(m_deviceClass);
    if (field < row.size() && !row[field].empty()) return row[field];
    if (firstField < row.size()) return row[firstField];
    return std::nullopt;
}

// An unknown key needs no test: line then gives an empty row, in which chooseValue finds no field.
// The other single-key lookups rely on this too.
std::optional<std::string> ConfigCSV::string(const std::string& key) const {
    return chooseValue(line(key), 1);
}

std::optional<ConfigCSV::Number> ConfigCSV::number(const std::string& key) const {
    return numberFromText(chooseValue(line(key), 1));
}

std::optional<engine::Vec2> ConfigCSV::point(const std::string& key) const {
    return pointFromText(chooseValue(line(key), 1));
}

std::optional<engine::Size> ConfigCSV::size(const std::string& key) const {
    return sizeFromText(chooseValue(line(key), 1));
}

std::vector<std::string> ConfigCSV::stringKeyContains(const std::string& text) const {
    std::vector<std::string> values;
    for (const Row* row : rowsKeyContains(text)) {
        // Skipped rows leave no gap, so an index here need not match the one in linesKeyContains.
        if (auto value = chooseValue(*row, 1)) values.push_back(std::move(*value));
    }
    return values;
}

std::vector<ConfigCSV::Number> ConfigCSV::numberKeyContains(const std::string& text) const {
    std::vector<Number> values;
    for (const Row* row : rowsKeyContains(text)) {
        // A row whose chosen value is empty still adds an empty list; text that is no number adds
        // nothing.
        if (auto value = numberFromText(chooseValue(*row, 1))) values.push_back(std::move(*value));
    }
    return values;
}

std::vector<engine::Vec2> ConfigCSV::pointKeyContains(const std::string& text) const {
    std::vector<engine::Vec2> values;
    for (const Row* row : rowsKeyContains(text)) {
        // A row whose value is not a pair such as "10,20" is skipped.
        if (auto value = pointFromText(chooseValue(*row, 1))) values.push_back(*value);
    }
    return values;
}

std::vector<engine::Size> ConfigCSV::sizeKeyContains(const std::string& text) const {
    std::vector<engine::Size> values;
    for (const Row* row : rowsKeyContains(text)) {
        if (auto value = sizeFromText(chooseValue(*row, 1))) values.push_back(*value);
    }
    return values;
}

ConfigCSV::StringCoord ConfigCSV::stringCoord(const std::string& key) const {
    const Row row = line(key);
    // Text starts at index 1 and the point at index 4, and each falls back on its own: an iphone5
    // may take its text from index 2 but, with index 5 empty, its point from index 4.
    return {chooseValue(row, 1), pointFromText(chooseValue(row, 4))};
}

std::vector<ConfigCSV::StringCoord> ConfigCSV::stringCoordKeyContains(const std::string& text) const {
    std::vector<StringCoord> pairs;
    for (const Row* row : rowsKeyContains(text)) {
        // Added without a test, so a row lacking both parts still gives a pair and the result
        // lines up with linesKeyContains.
        pairs.push_back({chooseValue(*row, 1), pointFromText(chooseValue(*row, 4))});
    }
    return pairs;
}
