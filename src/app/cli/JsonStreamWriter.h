#pragma once

#include <QStringView>
#include <QtGlobal>

#include <string_view>
#include <vector>

class CliOutput;

// Writes one JSON document piece by piece, laid out exactly as the
// library's indented form (four spaces a level, "key": value, an empty
// container opened and closed on two lines, a line break at the end), so a
// calendar of any size is printed without building it in memory first.
// Keys are written in the order they are given: a caller that wants the
// library's layout gives them sorted, as its objects keep them.
class JsonStreamWriter
{
public:
    explicit JsonStreamWriter(CliOutput& out);

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The next value belongs to this key (plain ASCII).
    void Key(std::string_view key);
    void Value(qint64 value);
    void Value(QStringView text);
    // Key and value in one.
    void Field(std::string_view key, qint64 value);
    void Field(std::string_view key, QStringView text);
    // After the outermost container.
    void EndDocument();

private:
    // Before a value: the separator and indentation of an array element.
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void Indent(size_t depth);

    CliOutput& m_out;
    // Per open container: how many entries it has so far.
    std::vector<int> m_counts;
    bool m_afterKey = false;
};
