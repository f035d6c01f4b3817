// Placeholder: the check view is being written.
#include "app/TForm1.h"
void TForm1::Button6Click() {}
