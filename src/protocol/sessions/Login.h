// Logging in, by digest or by scrambled text as the model wants it, and logging out.
#pragma once

#include "netutil/Md5.h"
#include "protocol/SessionKinds.h"

namespace Intp
{

// Starts the login that the device's model takes. It does not start when the credentials are too long for that.
TSessionId StartLogin(TDevice& device, const TCredentials& credentials, TWizard* owner = nullptr);
// For every model a Login whose digest is zero. The device answers it like a wrong password.
TSessionId StartLogout(TDevice& device, TWizard* owner = nullptr);

// MD5 over the user name and the password, each in 16 zero-filled bytes.
TMd5Digest MakeLoginDigest(const TCredentials& credentials);

// Each byte of a text is XORed with one byte of the key, the least significant first, and after every four bytes the
// key is rotated left. The defaults are placeholders: real devices need their maker's values.
struct TLinuxLoginKey
{
    uint32_t Key = 0x5A3C96E1;
    int Rotation = 7;
};

void SetLinuxLoginKey(TLinuxLoginKey key);

// The scrambled "user@@password" up to its first zero byte; nothing when the text is too long for the request.
std::optional<std::vector<uint8_t>> MakeLinuxLoginData(const TCredentials& credentials);

// Another reply may wipe the device's credentials while a login is pending, so the session keeps its own.
class TLoginSession : public TCommandSession
{
protected:
    TLoginSession(TCommand command, std::string_view name, std::optional<TCredentials> credentials)
        : TCommandSession(command, name, 4), m_Credentials(std::move(credentials))
    {}

    const std::optional<TCredentials>& GetCredentials() const { return m_Credentials; }

private:
    void OnPayload(TDevice& device, TStatus status, TReader) final;
    TResult MakeResult(TStatus status) const final;

    std::optional<TCredentials> m_Credentials;
};

class TSessionIntpLogin final : public TLoginSession
{
public:
    static constexpr TCommand Command = 2;

    // Without credentials it logs out.
    explicit TSessionIntpLogin(std::optional<TCredentials> credentials)
        : TLoginSession(Command, "Login", std::move(credentials))
    {}

private:
    bool FillPayload(TDevice&, TWriter& out) override;
};

class TSessionIntpLinuxLogin final : public TLoginSession
{
public:
    static constexpr TCommand Command = 17;

    explicit TSessionIntpLinuxLogin(const TCredentials& credentials) : TLoginSession(Command, "LinuxLogin", credentials)
    {}

private:
    bool FillPayload(TDevice&, TWriter& out) override;
    size_t GetDeclaredLength(TBytes payload) const override;
};

} // namespace Intp
