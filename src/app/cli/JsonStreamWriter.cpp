/*
 * Writes indented JSON straight into CliOutput, keeping for each open container the number of
 * entries written so far to decide whether a comma comes first. Key writes the separator and the
 * quoted key and sets m_afterKey, so the next value stays on that line. Begin and End calls must
 * pair up, and Key needs an open object.
 */
#include "app/cli/JsonStreamWriter.h"

#include "app/cli/CliOutput.h"

JsonStreamWriter::JsonStreamWriter(CliOutput& out) : m_out(out) {}

void JsonStreamWriter::Indent(size_t depth)
{
    static constexpr std::string_view kSpaces = "                                ";
    size_t count = depth * 4;
    for (; count > kSpaces.size(); count -= kSpaces.size())
        m_out.Append(kSpaces);
    m_out.Append(kSpaces.substr(0, count));
}

// Outside any container, or right after a key, a value gets no separator or line break.
void JsonStreamWriter::BeforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_counts.empty())
        return;
    if (m_counts.back()++ > 0)
        m_out.Append(',');
    m_out.Append('\n');
    Indent(m_counts.size());
}

void JsonStreamWriter::Open(char bracket)
{
    BeforeValue();
    m_out.Append(bracket);
    m_counts.push_back(0);
}

void JsonStreamWriter::Close(char bracket)
{
    // The line break is written even for an empty container, which is how it closes on its own
    // line.
    m_counts.pop_back();
    m_out.Append('\n');
    Indent(m_counts.size());
    m_out.Append(bracket);
}

void JsonStreamWriter::BeginObject()
{
    Open('{');
}

void JsonStreamWriter::EndObject()
{
    Close('}');
}

void JsonStreamWriter::BeginArray()
{
    Open('[');
}

void JsonStreamWriter::EndArray()
{
    Close(']');
}

void JsonStreamWriter::Key(std::string_view key)
{
    if (m_counts.back()++ > 0)
        m_out.Append(',');
    m_out.Append('\n');
    Indent(m_counts.size());
    m_out.Append('"');
    m_out.Append(key);
    m_out.Append("\": ");
    m_afterKey = true;
}

void JsonStreamWriter::Value(qint64 value)
{
    BeforeValue();
    m_out.AppendNumber(value);
}

void JsonStreamWriter::Value(QStringView text)
{
    BeforeValue();
    m_out.AppendJsonString(text);
}

void JsonStreamWriter::Field(std::string_view key, qint64 value)
{
    Key(key);
    Value(value);
}

void JsonStreamWriter::Field(std::string_view key, QStringView text)
{
    Key(key);
    Value(text);
}

void JsonStreamWriter::EndDocument()
{
    m_out.Append('\n');
}
