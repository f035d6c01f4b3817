#include "link/win/DevicePath.h"

std::wstring WindowsDevicePath(const std::wstring& portName)
{
    if (portName.rfind(L"\\\\", 0) == 0)
        return portName;
    return L"\\\\.\\" + portName;
}
