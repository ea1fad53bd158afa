#include "platform/report/FontMatches.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::report::detail {

namespace {

const QByteArray kHeader = "plant-font-matches 1";

// What fontconfig reads from the environment: where its configuration and the user's folders
// are, and the language it prefers faces for. Another value may give another answer.
QByteArray environmentKey() {
    QByteArray key;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "LC_ALL", "LC_CTYPE",
                             "LANG", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        key += QByteArray(name) + '=' + qgetenv(name).toPercentEncoding() + ';';
    return key;
}

// Changes whenever the file or folder is written, replaced, created or removed.
QByteArray stampOf(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? "absent" : "unreadable";
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino)) + ':' +
           QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.' + QByteArray::number(qint64(st.st_ctim.tv_nsec)) + ':' +
           QByteArray::number(qint64(st.st_size));
}

void addAll(std::vector<QByteArray>& paths, FcStrList* list) {
    if (!list) return;
    while (const FcChar8* path = FcStrListNext(list)) paths.emplace_back(reinterpret_cast<const char*>(path));
    FcStrListDone(list);
}

// Everything fontconfig's present answers come from: the configuration files and folders it
// read, the font folders it knows (created later, they would be scanned), the places of a user's
// own configuration (they count once they exist) and the font files chosen.
std::vector<QByteArray> setUpPaths(FcConfig* configuration, const std::vector<QString>& chosenFiles) {
    std::vector<QByteArray> paths;
    addAll(paths, FcConfigGetConfigFiles(configuration));
    addAll(paths, FcConfigGetConfigDirs(configuration));
    addAll(paths, FcConfigGetFontDirs(configuration));
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") ? home + "/.config" : qgetenv("XDG_CONFIG_HOME");
    for (const QByteArray& own : {config + "/fontconfig", home + "/.fonts.conf", home + "/.fonts.conf.d"}) paths.push_back(own);
    for (const QString& file : chosenFiles) paths.push_back(QFile::encodeName(file));
    return paths;
}

QByteArray field(const QString& text) { return text.toUtf8().toPercentEncoding(); }
QString text(const QByteArray& field) { return QString::fromUtf8(QByteArray::fromPercentEncoding(field)); }

}  // namespace

QString FontMatchStore::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/plant/font-matches");
}

FontMatchStore::FontMatchStore(QString file) : file_(std::move(file)) {}

const FontFile* FontMatchStore::find(const Font& font) {
    load();
    const auto found = matches_.find(Key{font.family, font.bold, font.italic});
    return found == matches_.end() ? nullptr : &found->second;
}

const FontFile& FontMatchStore::remember(const Font& font, const FontFile& file, FcConfig* configuration) {
    load();
    const FontFile& kept = matches_[Key{font.family, font.bold, font.italic}] = file;
    save(configuration);
    return kept;
}

// The file's answers count only when the environment and every stamp are those of now; anything
// else in it (another version, a damaged line) makes it count for nothing. So does a file that
// someone else may have written: its answers name the font files a run loads.
void FontMatchStore::load() {
    if (loaded_) return;
    loaded_ = true;
    QFile in(file_);
    if (!in.open(QIODevice::ReadOnly)) return;
    struct stat st {};
    if (::fstat(in.handle(), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return;
    const QList<QByteArray> lines = in.readAll().split('\n');
    if (lines.size() < 2 || lines[0] != kHeader || lines[1] != "env " + environmentKey()) return;
    std::map<Key, FontFile> matches;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() == 1 && fields[0].isEmpty()) continue;
        if (fields[0] == "stamp" && fields.size() == 3) {
            if (stampOf(QByteArray::fromPercentEncoding(fields[1])) != fields[2]) return;
        } else if (fields[0] == "match" && fields.size() == 7) {
            bool indexRead = false;
            const FontFile file{text(fields[4]), text(fields[5]), fields[6].toInt(&indexRead)};
            if (!indexRead || file.path.isEmpty()) return;
            matches[Key{text(fields[1]), fields[2] == "1", fields[3] == "1"}] = file;
        } else {
            return;
        }
    }
    matches_ = std::move(matches);
}

void FontMatchStore::save(FcConfig* configuration) const {
    std::vector<QString> chosen;
    for (const auto& [key, file] : matches_) chosen.push_back(file.path);
    QByteArray out = kHeader + "\nenv " + environmentKey() + '\n';
    for (const QByteArray& path : setUpPaths(configuration, chosen)) out += "stamp " + path.toPercentEncoding() + ' ' + stampOf(path) + '\n';
    for (const auto& [key, file] : matches_) {
        const auto& [family, bold, italic] = key;
        out += "match " + field(family) + ' ' + (bold ? '1' : '0') + ' ' + (italic ? '1' : '0') + ' ' + field(file.family) +
               ' ' + field(file.path) + ' ' + QByteArray::number(file.index) + '\n';
    }
    // The user's own, whatever the umask: a file others may write is never read again.
    const QString folder = QFileInfo(file_).path();
    QDir().mkpath(QFileInfo(folder).path());
    QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QSaveFile save(file_);
    if (save.open(QIODevice::WriteOnly) && save.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        save.write(out) == out.size())
        save.commit();
}

}  // namespace platform::report::detail
