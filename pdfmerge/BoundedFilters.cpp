// The flate and run-length filters for qpdf with the component's bounds: the same decoding as
// qpdf's own (predictors included), each stage counting what it gives.
#include "pdfmerge/ReadingLimits.h"

#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_RunLength.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFStreamFilter.hh>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace pdfsplitmerge {
namespace {

// The shift divides by 1048576 and rounds down: 1572864 bytes read as "1 MiB".
std::string mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Passes data on up to kMaxDecodedStreamBytes, then fails.
class DecodedSizeLimit : public Pipeline {
public:
    explicit DecodedSizeLimit(Pipeline* next) : Pipeline("decoded size limit", next) {}
    void write(unsigned char const* data, size_t length) override {
        // Counted before passing on, so the block that crosses the limit is withheld whole; a
        // stream of exactly the limit still passes.
        given_ += length;
        if (given_ > kMaxDecodedStreamBytes)
            throw std::runtime_error("a stream decodes to more than " + mebibytes(kMaxDecodedStreamBytes) +
                                     ", more than this component reads");
        getNext()->write(data, length);
    }
    void finish() override { getNext()->finish(); }

private:
    std::size_t given_ = 0;
};

// The PNG predictors (10 to 15; each row says its own) and the TIFF predictor 2, as qpdf
// decodes them, on rows of whole bytes.
class Predictor : public Pipeline {
public:
    Predictor(Pipeline* next, int predictor, int columns, int colors, int bitsPerComponent)
        : Pipeline("predictor", next), png_(predictor >= 10), columns_(columns), colors_(colors), bits_(bitsPerComponent) {
        const unsigned long long bits = (unsigned long long)columns * unsigned(colors) * unsigned(bitsPerComponent);
        // Samples of 1, 2, 4 or 8 bits never straddle a byte, which the shifts in sample() and
        // setSample() rely on; 16 has its own branch there.
        if (bits_ != 1 && bits_ != 2 && bits_ != 4 && bits_ != 8 && bits_ != 16)
            throw std::runtime_error("a predictor's /BitsPerComponent is not 1, 2, 4, 8 or 16");
        // A row of no bytes would leave the TIFF buffer empty, and write() would then loop without
        // taking any input.
        if (bits == 0 || (bits + 7) / 8 > kMaxPredictorRowBytes)
            throw std::runtime_error("a predictor's rows of " + std::to_string((bits + 7) / 8) + " bytes are longer than the " +
                                     mebibytes(kMaxPredictorRowBytes) + " this component reads");
        // Rows are padded to whole bytes: 5 columns of 3 colours at 4 bits are 60 bits, so 8
        // bytes. One pixel is 12 bits and counts as 2 bytes.
        rowBytes_ = std::size_t((bits + 7) / 8);
        pixelBytes_ = (std::size_t(colors) * unsigned(bitsPerComponent) + 7) / 8;
        // A PNG row starts with a byte naming its predictor, which is buffered with the row but
        // not passed on.
        row_.assign(rowBytes_ + (png_ ? 1 : 0), 0);
        // The first row has none above it and is predicted from zeros.
        previous_.assign(rowBytes_, 0);
    }
    // Input comes in pieces of any size. With a 5-byte buffer, pieces of 3 and 4 bytes give one
    // full row and leave 2 bytes waiting for the next.
    void write(unsigned char const* data, size_t length) override {
        while (length > 0) {
            const std::size_t take = std::min(length, row_.size() - filled_);
            std::copy(data, data + take, row_.begin() + std::ptrdiff_t(filled_));
            filled_ += take;
            data += take;
            length -= take;
            if (filled_ == row_.size()) emitRow();
        }
    }
    void finish() override {
        if (filled_ > 0) {
            // A cut-off last row is filled up with zeros and passed on at full length.
            std::fill(row_.begin() + std::ptrdiff_t(filled_), row_.end(), 0);
            emitRow();
        }
        getNext()->finish();
    }

private:
    void emitRow() {
        unsigned char* row = row_.data() + (png_ ? 1 : 0);
        if (png_) undoPng(row_[0], row);
        else undoTiff(row);
        getNext()->write(row, rowBytes_);
        // Copied after decoding, because the next row is predicted from the decoded bytes, not the
        // stored ones.
        if (png_) std::copy(row, row + rowBytes_, previous_.begin());
        filled_ = 0;
    }
    // Works in place from left to right, so the byte one pixel to the left is already decoded.
    // Sums wrap at 256: a stored 250 with a prediction of 10 gives 4.
    void undoPng(unsigned char type, unsigned char* row) {
        const unsigned char* up = previous_.data();
        for (std::size_t i = 0; i < rowBytes_; ++i) {
            const int left = i >= pixelBytes_ ? row[i - pixelBytes_] : 0;
            const int above = up[i];
            const int aboveLeft = i >= pixelBytes_ ? up[i - pixelBytes_] : 0;
            switch (type) {
            case 1: row[i] = (unsigned char)(row[i] + left); break;
            case 2: row[i] = (unsigned char)(row[i] + above); break;
            // The sum is an int and does not wrap before it is halved: 200 and 100 average to 150.
            case 3: row[i] = (unsigned char)(row[i] + (left + above) / 2); break;
            case 4: {
                // The neighbour nearest to the estimate wins, ties going to left, then above. With
                // left 10, above 20 and aboveLeft 12 the estimate is 18, the distances are 8, 2
                // and 6, and above is added.
                const int estimate = left + above - aboveLeft;
                const int a = std::abs(estimate - left), b = std::abs(estimate - above), c = std::abs(estimate - aboveLeft);
                row[i] = (unsigned char)(row[i] + (a <= b && a <= c ? left : b <= c ? above : aboveLeft));
                break;
            }
            default: break;  // 0, and unknown types, as qpdf: the row as it is
            }
        }
    }
    // Each sample is the difference to the one of its colour before it in the row.
    void undoTiff(unsigned char* row) {
        const std::size_t samples = std::size_t(columns_) * std::size_t(colors_);
        // Keeps sums within the sample's width: at 4 bits, 9 + 10 = 19 becomes 3.
        const unsigned mask = bits_ == 16 ? 0xffffu : (1u << bits_) - 1;
        // One running value for each colour, starting at zero in every row; with 3 colours, sample
        // 4 adds to sample 1.
        std::vector<unsigned> before(std::size_t(colors_), 0);
        for (std::size_t s = 0; s < samples; ++s) {
            unsigned& last = before[s % std::size_t(colors_)];
            last = (sample(row, s) + last) & mask;
            setSample(row, s, last);
        }
    }
    unsigned sample(const unsigned char* row, std::size_t s) const {
        if (bits_ == 16) return unsigned(row[2 * s]) << 8 | row[2 * s + 1];
        // The first sample sits in the highest bits. At 4 bits, sample 3 starts at bit 12: byte 1,
        // shifted by 0, the low half.
        const std::size_t bit = s * unsigned(bits_);
        return (row[bit / 8] >> (8 - bits_ - bit % 8)) & ((1u << bits_) - 1);
    }
    void setSample(unsigned char* row, std::size_t s, unsigned value) const {
        if (bits_ == 16) {
            row[2 * s] = (unsigned char)(value >> 8);
            row[2 * s + 1] = (unsigned char)value;
            return;
        }
        const std::size_t bit = s * unsigned(bits_);
        const unsigned shift = 8 - unsigned(bits_) - bit % 8;
        const unsigned mask = ((1u << bits_) - 1) << shift;
        // Only this sample's bits change; its neighbours in the byte are still to be read or
        // already done.
        row[bit / 8] = (unsigned char)((row[bit / 8] & ~mask) | ((value << shift) & mask));
    }

    bool png_;
    int columns_, colors_, bits_;
    std::size_t rowBytes_ = 0, pixelBytes_ = 1, filled_ = 0;
    std::vector<unsigned char> row_, previous_;
};

// /FlateDecode with its /DecodeParms read as qpdf reads them.
class BoundedFlate : public QPDFStreamFilter {
public:
    // Returning false tells qpdf that the stream cannot be decoded with these parameters. No
    // parameters at all means no predictor.
    bool setDecodeParms(QPDFObjectHandle parms) override {
        if (parms.isNull()) return true;
        bool usable = true;
        for (const std::string& key : parms.getKeys()) {
            QPDFObjectHandle value = parms.getKey(key);
            int* setting = key == "/Predictor"          ? &predictor_
                           : key == "/Columns"          ? &columns_
                           : key == "/Colors"           ? &colors_
                           : key == "/BitsPerComponent" ? &bits_
                                                        : nullptr;
            if (!setting) continue;
            // The loop goes on after a bad value, but the result is already settled as unusable.
            if (!value.isInteger()) usable = false;
            else *setting = value.getIntValueAsInt();
        }
        const bool knownPredictor = predictor_ == 1 || predictor_ == 2 || (predictor_ >= 10 && predictor_ <= 15);
        // /Columns starts at 0, so a predictor without it is refused. /BitsPerComponent is not
        // checked here: the Predictor constructor throws on a bad one.
        return usable && knownPredictor && (predictor_ == 1 || (columns_ > 0 && colors_ > 0));
    }
    // Built from the end backwards: data runs through inflate, the size limit, the predictor if
    // there is one, then next. The limit therefore counts inflated bytes before the predictor sees
    // them, including the PNG type bytes.
    Pipeline* getDecodePipeline(Pipeline* next) override {
        if (predictor_ != 1) next = keep(std::make_unique<Predictor>(next, predictor_, columns_, colors_, bits_));
        next = keep(std::make_unique<DecodedSizeLimit>(next));
        return keep(std::make_unique<Pl_Flate>("flate decode", next, Pl_Flate::a_inflate));
    }

private:
    // The stages point to each other with plain pointers, so the filter owns them and must outlive
    // the decoding. A growing vector moves only the owners, not the stages.
    Pipeline* keep(std::unique_ptr<Pipeline> stage) { return stages_.emplace_back(std::move(stage)).get(); }

    int predictor_ = 1, columns_ = 0, colors_ = 1, bits_ = 8;
    std::vector<std::unique_ptr<Pipeline>> stages_;
};

class BoundedRunLength : public QPDFStreamFilter {
public:
    Pipeline* getDecodePipeline(Pipeline* next) override {
        limit_ = std::make_unique<DecodedSizeLimit>(next);
        decoder_ = std::make_unique<Pl_RunLength>("runlength decode", limit_.get(), Pl_RunLength::a_decode);
        return decoder_.get();
    }

private:
    // Members because the caller gets a plain pointer to the decoder, which in turn writes to the
    // limit.
    std::unique_ptr<Pipeline> limit_, decoder_;
};

// A filter whose streams are read as they are stored, never decoded.
class Undecoded : public QPDFStreamFilter {
public:
    // The refusal makes qpdf leave the data encoded, so the null pipeline below is not used.
    bool setDecodeParms(QPDFObjectHandle) override { return false; }
    Pipeline* getDecodePipeline(Pipeline*) override { return nullptr; }
};

}  // namespace

void useBoundedDecoding() {
    static std::once_flag once;
    // qpdf's filter registry is shared by the process, so registering once is enough, and
    // concurrent callers wait until it is done. Each factory call makes a new filter, so no two
    // share stages or byte counts.
    std::call_once(once, [] {
        QPDF::registerStreamFilter("/FlateDecode", [] { return std::make_shared<BoundedFlate>(); });
        QPDF::registerStreamFilter("/RunLengthDecode", [] { return std::make_shared<BoundedRunLength>(); });
        QPDF::registerStreamFilter("/LZWDecode", [] { return std::make_shared<Undecoded>(); });
    });
}

}  // namespace pdfsplitmerge
