// The discovery filter as the dialog holds it until the operator confirms.
#pragma once

#include "app/filter/FilterFile.h"
#include "app/filter/RemoteHostList.h"

namespace Filter
{

// The primary-interface and custom-range methods have no controls: only a filter file can choose them.
class TFilterDraft
{
public:
    // Starts over from the settings in force. The remote list is kept unless they use it.
    void Open(const TFilterSettings& committed);

    // What confirming the dialog puts in force.
    TFilterSettings Result() const;

    TMethod Method() const { return m_Working.Method; }
    void SetMethod(TMethod method);

    // -1 when a file chose a subnet that is not this computer's.
    int SubnetIndex() const { return m_SubnetIndex; }
    void SelectSubnet(int index);

    TRemoteHostList& RemoteHosts() { return m_RemoteHosts; }

    TFilterFile ToFile() const;
    void Load(const TFilterFile& file);

private:
    void ReadCustomSubnet();
    void ReadCustomBegin();
    void ReadCustomEnd();
    bool KeepsCustomBound(std::uint32_t bound) const;

    TFilterSettings m_Working;
    int m_SubnetIndex = 0;
    TRemoteHostList m_RemoteHosts;

    // The custom range as a file holds it. Each change here is carried into the working values, but not the reverse.
    QString m_CustomIp;
    QString m_CustomMask;
    QString m_CustomBegin;
    QString m_CustomEnd;
    bool m_CustomRange = false;
};

// 0 unless the text is an address that a device can have.
std::uint32_t HostAddressOrZero(const QString& text);

} // namespace Filter
