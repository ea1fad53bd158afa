#pragma once
// OpenSSL's reasons, for the messages of the signature's faults.
#include <QString>

// The queued OpenSSL errors as one line (empty when none), the queue emptied.
QString openSslErrors();
