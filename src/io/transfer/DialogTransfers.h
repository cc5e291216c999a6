// Transfers whose local file the user chooses in a dialog, to or from a web address or the server. Without a GUI they
// end as if the user had cancelled.
#pragma once

#include "io/transfer/Transfers.h"

namespace zun::DialogTransfers {

void download(ZunStream& channel, const Transfer& transfer);
void upload(ZunStream& channel, const Transfer& transfer);

} // namespace zun::DialogTransfers
