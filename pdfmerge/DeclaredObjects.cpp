// The objects a PDF's cross-reference sections declare, counted before qpdf reads them: qpdf
// keeps an entry for each, and a cross-reference stream of a few kilobytes can declare millions.
#include "pdfmerge/ReadingLimits.h"

#include <qpdf/InputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace pdfsplitmerge {
namespace {

// Where the file's last "startxref" points, as qpdf finds it in the file's last kilobyte; -1
// when there is none.
qpdf_offset_t lastCrossReference(InputSource& input) {
    input.seek(0, SEEK_END);
    const qpdf_offset_t end = input.tell();
    const qpdf_offset_t from = std::max<qpdf_offset_t>(0, end - 1024);
    input.seek(from, SEEK_SET);
    std::string tail(std::size_t(end - from), '\0');
    tail.resize(input.read(tail.data(), tail.size()));
    const std::size_t at = tail.rfind("startxref");
    return at == std::string::npos ? -1 : std::strtoll(tail.c_str() + at + 9, nullptr, 10);
}

bool isWord(const QPDFTokenizer::Token& token, const char* word) {
    return token.getType() == QPDFTokenizer::tt_word && token.getValue() == word;
}

// The entries a cross-reference stream's dictionary declares: the counts of /Index, else /Size.
long long streamEntries(QPDFObjectHandle dictionary) {
    QPDFObjectHandle index = dictionary.getKey("/Index");
    if (!index.isArray())
        return dictionary.getKey("/Size").isInteger() ? std::max(0LL, dictionary.getKey("/Size").getIntValue()) : 0;
    long long entries = 0;
    for (int i = 1; i < index.getArrayNItems(); i += 2)
        if (index.getArrayItem(i).isInteger()) entries += std::max(0LL, index.getArrayItem(i).getIntValue());
    return entries;
}

void follow(std::vector<qpdf_offset_t>& pending, QPDFObjectHandle dictionary, const char* key) {
    if (dictionary.getKey(key).isInteger()) pending.push_back(dictionary.getKey(key).getIntValue());
}

}  // namespace

void requireBoundedObjectCount(const std::shared_ptr<InputSource>& input) {
    QPDF references;  // what the dictionaries' references point into
    references.emptyPDF();
    long long declared = 0;
    std::set<qpdf_offset_t> seen;
    std::vector<qpdf_offset_t> pending{lastCrossReference(*input)};
    // What cannot be read here is left to qpdf, which says what is wrong with it.
    try {
        while (!pending.empty()) {
            const qpdf_offset_t offset = pending.back();
            pending.pop_back();
            if (offset < 0 || !seen.insert(offset).second) continue;
            input->seek(offset, SEEK_SET);
            QPDFTokenizer tokenizer;
            bool empty = false;
            const QPDFTokenizer::Token first = tokenizer.readToken(input, "", true);
            if (isWord(first, "xref")) {
                // A table's entries take twenty bytes of the file each: only its trailer counts.
                for (;;) {
                    const qpdf_offset_t line = input->tell();
                    if (input->readLine(1024).rfind("trailer", 0) == 0) {
                        input->seek(line + 7, SEEK_SET);
                        break;
                    }
                    if (input->tell() == line) return;  // the end of the file
                }
                QPDFObjectHandle trailer = QPDFObjectHandle::parse(input, "trailer", tokenizer, empty, nullptr, &references);
                follow(pending, trailer, "/Prev");
                follow(pending, trailer, "/XRefStm");
                continue;
            }
            // "N G obj <<...>>": a cross-reference stream.
            if (first.getType() != QPDFTokenizer::tt_integer ||
                tokenizer.readToken(input, "", true).getType() != QPDFTokenizer::tt_integer ||
                !isWord(tokenizer.readToken(input, "", true), "obj"))
                return;
            QPDFObjectHandle dictionary = QPDFObjectHandle::parse(input, "xref stream", tokenizer, empty, nullptr, &references);
            if (!dictionary.isDictionary()) return;
            declared += streamEntries(dictionary);
            if (declared > kMaxObjects)
                throw std::runtime_error("its cross-reference streams declare " + std::to_string(declared) +
                                         " objects, more than the " + std::to_string(kMaxObjects) +
                                         " this component reads");
            follow(pending, dictionary, "/Prev");
        }
    } catch (const QPDFExc&) {
    }
}

}  // namespace pdfsplitmerge
