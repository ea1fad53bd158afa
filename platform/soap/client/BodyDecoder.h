#pragma once
// The content coding of an HTTP answer undone as its bytes arrive (gzip, deflate with or without
// its zlib header, or none), never producing more than a limit: a small packed answer that
// unpacks without end stops at the limit instead of filling the memory.
#include <QByteArray>

#include <memory>

namespace platform::soap {

class BodyDecoder {
public:
    enum class Coding { Identity, Gzip, Deflate };

    // Throws platform::Exception for a Content-Encoding this client cannot undo.
    static Coding codingOf(const QByteArray& contentEncoding);

    BodyDecoder(Coding coding, qint64 limit);
    ~BodyDecoder();
    BodyDecoder(const BodyDecoder&) = delete;
    BodyDecoder& operator=(const BodyDecoder&) = delete;

    // Appends the decoded bytes of the next piece to out. Returns false, with out unchanged
    // beyond the limit, when out would pass the limit. Throws platform::Exception for bytes that
    // are not of the coding.
    bool add(const char* data, qint64 size, QByteArray& out);
    // Throws platform::Exception when the coded stream ended early.
    void finish() const;

private:
    struct Inflater;
    const Coding coding_;
    const qint64 limit_;
    std::unique_ptr<Inflater> inflater_;
};

}  // namespace platform::soap
