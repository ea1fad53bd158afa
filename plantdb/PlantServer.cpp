#include "plantdb/PlantServer.h"

namespace plantdb {

void prepareConnection(QSqlDatabase&) {}

}  // namespace plantdb
