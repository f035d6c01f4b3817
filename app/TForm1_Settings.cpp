// Placeholder: reading and writing settings are being written.
#include "app/TForm1.h"
void TForm1::Button3Click() {}
void TForm1::Button4Click() {}
