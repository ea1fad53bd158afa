#pragma once
// Which process a session of the embedded database belongs to, so that the rows of sessions whose
// process has ended (killed before the module read them) can be told and removed, as the plant's
// server does with the sessions it no longer has.
#include <QByteArray>

namespace plantdb {

// A new session's id for a connection of the process `pid` (this one by default): this computer,
// its boot, the process and its start, and a random part that keeps its connections apart.
QByteArray newSessionId(qint64 pid = 0);

// False only when the id names a process of this computer's current boot that no longer runs; an
// id of another computer, or of another form, may belong to a live session and counts as alive.
bool sessionAlive(const QByteArray& id);

}  // namespace plantdb
