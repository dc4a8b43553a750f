// SPDX-License-Identifier: MIT
// The reader of the app configuration file "app.csv": one setting per line,
// field 1 the key, fields 2-4 the values for iphone4, iphone5 and ipad (field 2
// also the default), fields 5-7 the points of a text-and-point setting.
// The first line is a header. Lookups scan the rows kept in memory.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "env/DeviceClass.h"

class ConfigCSV {
public:
    /// A parsed line: its trimmed fields, field 1 (index 0) the key.
    using Row = std::vector<std::string>;
    /// A number value: one number (`isList` false, exactly one entry in
    /// `values`), or a list when the text held commas (any count, even none).
    struct Number {
        std::vector<double> values;
        bool isList = false;
        bool operator==(const Number&) const = default;
    };
    /// Receives the fields of a line before parseCSVLine returns them.
    using LineCallback = std::function<void(std::vector<std::string>& fields)>;

    /// The text of fields 2-4 and the point of fields 5-7 of one row; either may be absent.
    struct StringCoord {
        std::optional<std::string> text;
        std::optional<engine::Vec2> point;
        bool operator==(const StringCoord&) const = default;
    };

    /// Reads and parses `fileName` (relative to the assets folder) through the
    /// native bridge; values are chosen for `deviceClass`. Throws
    /// std::runtime_error when the file cannot be read or a quoted field is malformed.
    static std::shared_ptr<ConfigCSV> create(const std::string& fileName,
                                             DeviceClass deviceClass = currentDeviceClass());

    /// When set (the default) no lookup matches the header line.
    bool ignoreHeader = true;

    /// The first row after the header whose key equals `key` exactly, or an empty row.
    Row line(const std::string& key) const;
    /// Every row after the header whose key contains `text`, in file order.
    std::vector<Row> linesKeyContains(const std::string& text) const;

    std::optional<std::string> string(const std::string& key) const;
    std::optional<Number> number(const std::string& key) const;
    std::optional<engine::Vec2> point(const std::string& key) const;
    std::optional<engine::Size> size(const std::string& key) const;

    /// The values of the rows linesKeyContains gives; rows without a value add nothing.
    std::vector<std::string> stringKeyContains(const std::string& text) const;
    std::vector<Number> numberKeyContains(const std::string& text) const;
    std::vector<engine::Vec2> pointKeyContains(const std::string& text) const;
    std::vector<engine::Size> sizeKeyContains(const std::string& text) const;

    StringCoord stringCoord(const std::string& key) const;
    /// One pair per matching row, in file order.
    std::vector<StringCoord> stringCoordKeyContains(const std::string& text) const;

    /// Every row in file order, the header first; an empty line is a row without fields.
    const std::vector<Row>& rows() const { return m_rows; }
    DeviceClass deviceClass() const { return m_deviceClass; }

    /// Splits at line breaks: carriage returns become line feeds, then pairs of
    /// line feeds fold into one (one pass, no overlap). The text after the last
    /// line feed is a last line, even when empty.
    static std::vector<std::string> splitLines(const std::string& text);
    /// The fields of one line, untrimmed. Throws std::runtime_error on a
    /// malformed quoted field.
    static std::vector<std::string> parseCSVLine(const std::string& line, char separator = ',',
                                                 const LineCallback& callback = nullptr);

private:
    explicit ConfigCSV(DeviceClass deviceClass) : m_deviceClass(deviceClass) {}

    /// Index of the first row a lookup may match.
    size_t firstLookupRow() const;
    std::vector<const Row*> rowsKeyContains(const std::string& text) const;
    /// The value of `row` for the device class among the three fields from `firstField`.
    std::optional<std::string> chooseValue(const Row& row, size_t firstField) const;

    DeviceClass m_deviceClass;
    std::vector<Row> m_rows;
    /// Key of each row; none for a row without fields.
    std::vector<std::optional<std::string>> m_keys;
};
