#pragma once
// fontconfig's answers for the layout fonts, remembered between runs. Starting fontconfig reads
// and parses its whole configuration (some fifty files) on every run, which costs an ordinary
// day's report more than drawing its pages; the answers only change when that configuration or
// the installed fonts change. So each answer is kept in a small file together with a stamp of
// every file and folder fontconfig worked from (and of the environment it reads), and is used
// again only while all of them are as they were.
#include "platform/report/ReportLayout.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <tuple>
#include <vector>

typedef struct _FcConfig FcConfig;

namespace platform::report::detail {

struct FontFile {
    QString family;  // as the file names it
    QString path;
    int index = 0;

    bool operator==(const FontFile&) const = default;
};

class FontMatchStore {
public:
    // The user's cache folder's own file.
    static QString defaultFile();

    explicit FontMatchStore(QString file);

    // The answer remembered for the font's family, weight and slant, if nothing it depends on
    // has changed since; null otherwise.
    const FontFile* find(const Font& font);
    // Keeps the answer fontconfig has just given from `configuration`, with the stamps of the
    // set-up it was read from. A file that cannot be written is no error: the next run asks
    // fontconfig again.
    const FontFile& remember(const Font& font, const FontFile& file, FcConfig* configuration);

private:
    using Key = std::tuple<QString, bool, bool>;
    void load();
    void save(FcConfig* configuration) const;

    QString file_;
    bool loaded_ = false;
    std::map<Key, FontFile> matches_;
};

}  // namespace platform::report::detail
