#pragma once

#include <QStringView>
#include <QtGlobal>

#include <memory>
#include <string_view>

class QTextStream;

// The bytes of a command's result on their way to standard output: gathered
// in a buffer and written to the stream's device in large pieces, encoded as
// UTF-8 the way the text stream encodes (a lone surrogate becomes U+FFFD).
// Printing a hundred thousand tasks is then mostly the encoding itself.
// A stream without a device (a string, in the tests) gets the same text.
class CliOutput
{
public:
    explicit CliOutput(QTextStream& stream);
    ~CliOutput();
    CliOutput(const CliOutput&) = delete;
    CliOutput& operator=(const CliOutput&) = delete;

    // ASCII as it stands.
    void Append(std::string_view ascii);
    void Append(char ascii);
    void AppendNumber(qint64 value);
    void AppendText(QStringView text);
    // The text on one line: a line break (CR, LF or CR LF) or a tab becomes
    // one space.
    void AppendOneLine(QStringView text);
    // The text as a JSON string in quotes, escaped as the library's JSON
    // writer does: quote, backslash and the controls with their short forms
    // or \u00xx, a lone surrogate as \udxxx, everything else as UTF-8.
    void AppendJsonString(QStringView text);

    // Writes out what is gathered and flushes the stream.
    void Flush();

private:
    enum class Form { Text, OneLine, Json };
    void AppendEncoded(QStringView text, Form form);
    // Room for at least bytes more, writing out the buffer when needed.
    char* Reserve(qsizetype bytes);

    QTextStream& m_stream;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_used = 0;
};
