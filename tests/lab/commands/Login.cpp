#include "lab/commands/Login.h"

#include "lab/Device.h"
#include "lab/Md5.h"

#include <algorithm>
#include <bit>

namespace Lab
{
namespace
{

// The station stops at the first zero byte of the scrambled text, so no more than that can be compared.
TBytes ScrambledLogin(const TDevice& device)
{
    TBytes text = BytesOf(device.User + "@@" + device.Password);
    for (size_t index = 0; index < text.size(); ++index)
        text[index] ^= std::rotl(device.TextLoginKey, index / 4 * device.TextLoginRotation) >> index % 4 * 8;
    text.erase(std::ranges::find(text, 0), text.end());
    return text;
}

// Any failed attempt ends the login; that is how the station logs out.
void Conclude(TCall& call, bool accepted)
{
    call.Device.LoggedIn = accepted;
    if (accepted)
        call.Reply();
    else
        call.Refuse(LoginRequired);
}

void DigestLogin(TCall& call)
{
    const TDevice& device = call.Device;
    const TBytes digest = call.In.Bytes(16);
    call.In.End();
    Conclude(call, digest == LoginDigest(device.User, device.Password) && !device.Model.UsesTextLogin());
}

void TextLogin(TCall& call)
{
    const TBytes text = TReader(call.In.Take(66)).Bytes(call.Request.Length);
    call.In.End();
    Conclude(call, text == ScrambledLogin(call.Device) && call.Device.Model.UsesTextLogin());
}

const TFamily Logins([](TCommandTable& table) {
    table.Add(2, 4, DigestLogin, TAccess::Open);
    table.Add(17, 4, TextLogin, TAccess::Open);
});

} // namespace

TBytes LoginDigest(std::string_view user, std::string_view password)
{
    return Md5(TWriter().Text(user, 16).Text(password, 16).Data);
}

} // namespace Lab
