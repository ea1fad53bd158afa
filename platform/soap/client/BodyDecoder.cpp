/*
 * Unpacks the body of an answer piece by piece through zlib, or copies it when it is not packed.
 * The caller maps the header to a coding, passes the pieces in order to add, and calls finish
 * after the last one. The zlib state lives in the Inflater between pieces; a null Inflater means
 * plain copying.
 */
#include "platform/soap/client/BodyDecoder.h"

#include "platform/app/Exceptions.h"

#include <zlib.h>

namespace platform::soap {

struct BodyDecoder::Inflater {
    z_stream stream{};
    bool started = false;  // a byte of output came, so the header's kind is settled
    bool ended = false;
    bool raw = false;

    // zlib reads the wrapper from the window bits: 16 added means a gzip header, the plain value a
    // zlib header, a negative value (see reopenRaw) no header at all.
    explicit Inflater(bool gzip) { open(gzip ? 16 + MAX_WBITS : MAX_WBITS); }
    ~Inflater() { inflateEnd(&stream); }

    void open(int windowBits) {
        if (inflateInit2(&stream, windowBits) != Z_OK) throw Exception(QStringLiteral("The answer cannot be unpacked: no memory"));
    }
    // "deflate" is the zlib format, yet some servers send the bare deflate stream.
    void reopenRaw() {
        inflateEnd(&stream);
        stream = z_stream{};
        open(-MAX_WBITS);
        raw = true;
    }
};

BodyDecoder::Coding BodyDecoder::codingOf(const QByteArray& contentEncoding) {
    const QByteArray coding = contentEncoding.trimmed().toLower();
    if (coding.isEmpty() || coding == "identity") return Coding::Identity;
    if (coding == "gzip" || coding == "x-gzip") return Coding::Gzip;
    if (coding == "deflate") return Coding::Deflate;
    throw Exception(QStringLiteral("The answer is packed as \"%1\", which this client cannot unpack")
                        .arg(QString::fromLatin1(coding.left(60))));
}

BodyDecoder::BodyDecoder(Coding coding, qint64 limit)
    : coding_(coding), limit_(limit), inflater_(coding == Coding::Identity ? nullptr : std::make_unique<Inflater>(coding == Coding::Gzip)) {}

BodyDecoder::~BodyDecoder() = default;

bool BodyDecoder::add(const char* data, qint64 size, QByteArray& out) {
    if (!inflater_) {
        // Checked before the append, so a refused piece leaves out as it was; in the packed case
        // blocks already unpacked from the piece stay in out.
        if (out.size() + size > limit_) return false;
        out.append(data, size);
        return true;
    }
    Inflater& z = *inflater_;
    if (z.ended) {
        if (size > 0) throw Exception(QStringLiteral("The packed answer goes on after its end"));
        return true;
    }
    z.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.stream.avail_in = uInt(size);
    char buffer[64 * 1024];
    while (z.stream.avail_in > 0 && !z.ended) {
        z.stream.next_out = reinterpret_cast<Bytef*>(buffer);
        z.stream.avail_out = sizeof buffer;
        const int status = inflate(&z.stream, Z_NO_FLUSH);
        // Only a stream that has yielded nothing yet can have been taken for the wrong format;
        // after output, a data error is damage. raw is set before the call, so this happens at
        // most once.
        if (status == Z_DATA_ERROR && coding_ == Coding::Deflate && !z.started && !z.raw) {
            z.reopenRaw();
            return add(data, size, out);
        }
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            throw Exception(QStringLiteral("The packed answer is damaged (%1)").arg(QString::fromLatin1(z.stream.msg ? z.stream.msg : "zlib")));
        const qint64 produced = qint64(sizeof buffer) - z.stream.avail_out;
        if (produced > 0) z.started = true;
        if (out.size() + produced > limit_) return false;
        out.append(buffer, produced);
        z.ended = status == Z_STREAM_END;
        // zlib could not go on with what it has, which is no damage: the next piece continues from
        // here.
        if (status == Z_BUF_ERROR) break;
    }
    // Bytes left over in this piece; the check at the top catches those of later pieces.
    if (z.ended && z.stream.avail_in > 0) throw Exception(QStringLiteral("The packed answer goes on after its end"));
    return true;
}

void BodyDecoder::finish() const {
    if (inflater_ && !inflater_->ended) throw Exception(QStringLiteral("The packed answer ends early"));
}

}  // namespace platform::soap
