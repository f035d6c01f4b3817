#pragma once
// vireo-cli started with a standard stream closed (`vireo-cli read PORT
// >&-`): the system hands the stream's number to the next file opened, the
// reader's port or a settings file, and what was meant for the stream would
// go there. Each closed one of descriptors 0, 1 and 2 is taken by /dev/null
// opened for reading only, so that a write there fails (EBADF) as a write
// to the closed stream does. Nothing to do on Windows, whose handles are no
// small numbers handed out again.
void HoldStandardStreams();
