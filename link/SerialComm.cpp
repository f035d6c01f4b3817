// Placeholder: the serial component is being written.
#include "link/SerialComm.h"

SerialComm::SerialComm(QObject* parent) : QObject(parent), port_(nullptr) {}
SerialComm::~SerialComm() = default;
void SerialComm::Open() { throw PortOpenError("not implemented"); }
void SerialComm::Close() {}
bool SerialComm::Active() const { return false; }
QByteArray SerialComm::DeviceName() const { return deviceName_; }
void SerialComm::SetDeviceName(const QByteArray& name) { deviceName_ = name; }
int SerialComm::Baudrate() const { return baudrate_; }
void SerialComm::SetBaudrate(int baud) { baudrate_ = baud; }
void SerialComm::PurgeRead() {}
void SerialComm::PurgeReadWrite() {}
void SerialComm::WriteBuf(const char*, int) {}
QByteArray SerialComm::ReadText() { return {}; }
void SerialComm::SetDataSink(std::function<void(const QByteArray&)> sink) { sink_ = std::move(sink); }
bool SerialComm::HasDataSink() const { return bool(sink_); }
void SerialComm::onReadyRead() {}
