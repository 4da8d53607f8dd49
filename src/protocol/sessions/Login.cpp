#include "protocol/sessions/Login.h"

#include "protocol/TypeWord.h"

#include <bit>

namespace Intp
{
namespace
{

constexpr size_t DigestBlockSize = 16;
constexpr size_t LinuxLoginFieldSize = 66; // with the terminator

TLinuxLoginKey linuxLoginKey;

} // namespace

TSessionId StartLogin(TDevice& device, const TCredentials& credentials, TWizard* owner)
{
    const TSessionId id = UsesTextLogin(device.GetType())
                              ? StartSession<TSessionIntpLinuxLogin>(device, owner, credentials)
                              : StartSession<TSessionIntpLogin>(device, owner, credentials);
    if (id)
        device.SetCredentials(credentials);
    return id;
}

TSessionId StartLogout(TDevice& device, TWizard* owner)
{
    return StartSession<TSessionIntpLogin>(device, owner, std::nullopt);
}

TMd5Digest MakeLoginDigest(const TCredentials& credentials)
{
    TWriter blocks;
    blocks.Text(credentials.User, DigestBlockSize);
    blocks.Text(credentials.Password, DigestBlockSize);
    TMd5Context context;
    MD5Init(context);
    MD5Update(context, blocks.Data());
    return MD5Final(context);
}

void SetLinuxLoginKey(TLinuxLoginKey key)
{
    linuxLoginKey = key;
}

std::optional<std::vector<uint8_t>> MakeLinuxLoginData(const TCredentials& credentials)
{
    const std::string text = credentials.User + "@@" + credentials.Password;
    if (text.size() >= LinuxLoginFieldSize)
        return std::nullopt;

    std::vector<uint8_t> scrambled;
    uint32_t key = linuxLoginKey.Key;
    for (const char character : text)
    {
        const auto byte = static_cast<uint8_t>(character ^ key >> 8 * (scrambled.size() % 4));
        if (byte == 0)
            break;
        scrambled.push_back(byte);
        if (scrambled.size() % 4 == 0)
            key = std::rotl(key, linuxLoginKey.Rotation);
    }
    return scrambled;
}

void TLoginSession::OnPayload(TDevice& device, TStatus status, TReader)
{
    if (status == stOk && m_Credentials)
        device.SetCredentials(*m_Credentials);
    device.SetLogin(status == stOk);
    Finish(status);
}

TResult TLoginSession::MakeResult(TStatus status) const
{
    TResult result = TSession::MakeResult(status);
    result.IsLogout = !m_Credentials;
    return result;
}

bool TSessionIntpLogin::FillPayload(TDevice&, TWriter& out)
{
    out.Bytes(GetCredentials() ? MakeLoginDigest(*GetCredentials()) : TMd5Digest{});
    return true;
}

bool TSessionIntpLinuxLogin::FillPayload(TDevice&, TWriter& out)
{
    const auto text = MakeLinuxLoginData(*GetCredentials());
    if (!text)
        return false;
    out.Bytes(*text);
    out.Zeros(LinuxLoginFieldSize - text->size());
    return true;
}

// The whole field is sent, but the header counts only the text.
size_t TSessionIntpLinuxLogin::GetDeclaredLength(TBytes payload) const
{
    return TReader(payload).Text(payload.size()).size();
}

} // namespace Intp
