// Fetches partitions and single files from the server into the PartitionRegistry. The requests are queued.
#pragma once

#include "io/transfer/Transfers.h"

namespace zun::Partitions {

// Asks for a partition unless that has been done before. The callback gets the null value once the files are
// registered, or a string that says why they are not. An error reply does not reach it.
void loadPartition(ZunStream& channel, const Value& name, const TransferCallback& callback);

// The launcher's form. It asks whatever became of an earlier attempt, and an archive that could be read replaces
// "parts/<name>.zip" in the storage folder. `done` also learns of an error reply. An archive that cannot be read or
// saved, and whatever `done` throws, end in the boot's Error event. A name that leads out of the folder raises an
// Error.
void loadForBoot(ZunStream& channel, const QString& name, const std::function<void(bool loaded)>& done);

// The callback gets the file's transfer record, the null value when no data came, or a string that says what failed.
void addToPartitions(ZunStream& channel, const Value& path, const TransferCallback& callback);

} // namespace zun::Partitions
