/*
 * Gathers a command's output bytes in one fixed buffer and writes them to the text stream's device
 * in large pieces, encoding UTF-16 text to UTF-8 by hand. Every appender asks Reserve for room,
 * writes straight into the buffer, then advances m_used by what it actually wrote; Reserve flushes
 * first when the room does not fit. The destructor flushes, so nothing gathered is lost.
 */
#include "app/cli/CliOutput.h"

#include <QFileDevice>
#include <QTextStream>

#include <charconv>
#include <cstring>

namespace {

// Reserve can hand out at most this many bytes at once: after a flush m_used is 0 and the whole
// buffer is free.
constexpr qsizetype kBufferSize = 256 * 1024;
// The most bytes one UTF-16 unit can turn into: "\u001f" or "\udc00".
constexpr qsizetype kMostBytesPerUnit = 6;
// Units encoded in one go, so that any of them fits the buffer.
constexpr qsizetype kUnitsPerPiece = kBufferSize / kMostBytesPerUnit - 1;

// Writes a code point as one to four bytes chosen by range, for example U+00E9 as 0xC3 0xA9; the
// caller must have room for four.
char* PutUtf8(char* out, char32_t code)
{
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
    return out;
}

char* PutUnicodeEscape(char* out, char16_t unit)
{
    static constexpr char kHex[] = "0123456789abcdef";
    *out++ = '\\';
    *out++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4)
        *out++ = kHex[(unit >> shift) & 0xF];
    return out;
}

// The short escapes of JSON; 0 for a control that takes \u00xx.
char ShortEscape(char16_t unit)
{
    switch (unit) {
    case u'"': return '"';
    case u'\\': return '\\';
    case u'\b': return 'b';
    case u'\f': return 'f';
    case u'\n': return 'n';
    case u'\r': return 'r';
    case u'\t': return 't';
    default: return 0;
    }
}

} // namespace

CliOutput::CliOutput(QTextStream& stream) : m_stream(stream), m_buffer(new char[kBufferSize]) {}

CliOutput::~CliOutput()
{
    Flush();
}

void CliOutput::Flush()
{
    if (m_used > 0) {
        // Whatever went to the stream before comes first.
        m_stream.flush();
        if (QIODevice* device = m_stream.device()) {
            // The bytes go to the device past the stream's own encoding, which is why they are
            // gathered as UTF-8 already.
            device->write(m_buffer.get(), m_used);
            // The text stream flushes a file only when it wrote to it itself.
            if (auto* file = qobject_cast<QFileDevice*>(device))
                file->flush();
        } else {
            // A stream without a device gets the bytes decoded back into a QString, so a
            // string-backed stream holds the same text.
            m_stream << QString::fromUtf8(m_buffer.get(), m_used);
        }
        m_used = 0;
    }
    m_stream.flush();
}

char* CliOutput::Reserve(qsizetype bytes)
{
    if (m_used + bytes > kBufferSize)
        Flush();
    return m_buffer.get() + m_used;
}

void CliOutput::Append(std::string_view ascii)
{
    // A string longer than the whole buffer cannot be reserved, so it goes through the stream
    // after a flush, which keeps it after the bytes gathered before.
    if (qsizetype(ascii.size()) > kBufferSize) {
        Flush();
        m_stream << QString::fromLatin1(ascii.data(), qsizetype(ascii.size()));
        return;
    }
    std::memcpy(Reserve(qsizetype(ascii.size())), ascii.data(), ascii.size());
    m_used += qsizetype(ascii.size());
}

void CliOutput::Append(char ascii)
{
    *Reserve(1) = ascii;
    ++m_used;
}

void CliOutput::AppendNumber(qint64 value)
{
    // 24 bytes hold the longest qint64, -9223372036854775808, which is 20 characters; to_chars
    // returns the end of what it wrote.
    char* out = Reserve(24);
    m_used += std::to_chars(out, out + 24, value).ptr - out;
}

void CliOutput::AppendText(QStringView text)
{
    AppendEncoded(text, Form::Text);
}

void CliOutput::AppendOneLine(QStringView text)
{
    AppendEncoded(text, Form::OneLine);
}

void CliOutput::AppendJsonString(QStringView text)
{
    Append('"');
    AppendEncoded(text, Form::Json);
    Append('"');
}

void CliOutput::AppendEncoded(QStringView text, Form form)
{
    while (!text.isEmpty()) {
        // Pieces of at most kUnitsPerPiece units let the worst case of six bytes a unit fit one
        // reservation. A piece that would end on a high surrogate or a CR is cut one shorter, so
        // the pair stays whole and CR LF becomes one space.
        qsizetype count = std::min(text.size(), kUnitsPerPiece);
        // A surrogate pair and a CR LF stay in one piece.
        if (count < text.size() && (text[count - 1].isHighSurrogate() || text[count - 1] == u'\r'))
            --count;
        const char16_t* unit = text.utf16();
        const char16_t* const end = unit + count;
        char* const start = Reserve(count * kMostBytesPerUnit);
        char* out = start;
        while (unit < end) {
            const char16_t c = *unit++;
            if (c >= 0x20 && c < 0x80) {
                if (form == Form::Json && (c == u'"' || c == u'\\')) {
                    *out++ = '\\';
                    *out++ = char(c);
                } else {
                    *out++ = char(c);
                }
                continue;
            }
            if (c < 0x20) {
                // A CR followed by LF consumes the LF too, so "a\r\nb" becomes "a b".
                if (form == Form::OneLine && (c == u'\r' || c == u'\n' || c == u'\t')) {
                    *out++ = ' ';
                    if (c == u'\r' && unit < end && *unit == u'\n')
                        ++unit;
                } else if (form == Form::Json) {
                    if (const char escape = ShortEscape(c)) {
                        *out++ = '\\';
                        *out++ = escape;
                    } else {
                        out = PutUnicodeEscape(out, c);
                    }
                } else {
                    *out++ = char(c);
                }
                continue;
            }
            if (QChar::isHighSurrogate(c) && unit < end && QChar::isLowSurrogate(*unit)) {
                // A pair becomes one four-byte sequence: D83D DE00 is U+1F600, written F0 9F 98
                // 80.
                out = PutUtf8(out, QChar::surrogateToUcs4(c, *unit++));
                continue;
            }
            if (QChar::isSurrogate(c)) {
                if (form == Form::Json)
                    out = PutUnicodeEscape(out, c);
                else
                    out = PutUtf8(out, QChar::ReplacementCharacter);
                continue;
            }
            out = PutUtf8(out, c);
        }
        m_used += out - start;
        text = text.sliced(count);
    }
}
