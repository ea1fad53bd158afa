#pragma once
// A copy of a run's document where the clerk finds it again: the run's own folder is cleaned
// after a day, the user's documents folder is not.
#include <QDate>
#include <QString>

// Copies `document` into `folder` (the user's documents folder when empty) as
// "AnteMortem-dd-mm-yyyy.pdf" for the slaughter day, or "AnteMortem-dd-mm-yyyy (2).pdf" and on
// when that name is taken: an earlier copy is never overwritten. Returns the copy's path; empty
// when no copy could be made.
QString keepLastingCopy(const QString& document, const QDate& slaughterDay, const QString& folder = {});
