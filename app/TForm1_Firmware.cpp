// Placeholder: the firmware transfer is being written.
#include "app/TForm1.h"
void TForm1::Button5Click() {}
int TForm1::USBSendFile(const QString&) { return 0; }
