// Placeholder: the settings file is being written.
#include "app/TForm1.h"
void TForm1::Button8Click() {}
void TForm1::Button9Click() {}
