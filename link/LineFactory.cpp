#include "link/LineFactory.h"

#include "link/SerialComm.h"

#include <mutex>

namespace {

std::mutex makerMutex;
LineMaker maker;

} // namespace

std::unique_ptr<SerialLine> MakeLine()
{
    LineMaker made;
    {
        const std::lock_guard lock(makerMutex);
        made = maker;
    }
    if (made)
        return made();
    return std::make_unique<SerialComm>();
}

void SetLineMaker(LineMaker newMaker)
{
    const std::lock_guard lock(makerMutex);
    maker = std::move(newMaker);
}
