#include "lab/WebSite.h"

#include "lab/Plant.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace Lab
{
namespace
{

using TFields = std::map<std::string, std::string>;

bool Mentions(std::string_view text, std::initializer_list<std::string_view> words)
{
    return std::ranges::any_of(words, [&](std::string_view word) { return text.find(word) != text.npos; });
}

std::string Escaped(std::string_view text)
{
    std::string html;
    for (const char letter : text)
        html += Mentions("<>&'\"", {{&letter, 1}}) ? "&#" + std::to_string(letter) + ';' : std::string(1, letter);
    return html;
}

std::string Decoded(const std::string& text)
{
    std::string plain;
    for (size_t at = 0; at < text.size(); ++at)
        if (text[at] == '%' && at + 2 < text.size())
            plain += static_cast<char>(std::strtol(text.substr(std::exchange(at, at + 2) + 1, 2).c_str(), nullptr, 16));
        else
            plain += text[at] == '+' ? ' ' : text[at];
    return plain;
}

TFields FieldsOf(const std::string& body)
{
    TFields fields;
    std::istringstream in(body);
    for (std::string name, value; std::getline(in, name, '='); value.clear())
    {
        std::getline(in, value, '&');
        fields[Decoded(name)] = Decoded(value);
    }
    return fields;
}

TWebAnswer Redirect(const std::string& target)
{
    return {302, "", "Location: " + target + "\r\n"};
}

TWebAnswer Page(const TDevice& device, const std::string& title, const std::string& content)
{
    return {.Body = "<!DOCTYPE html><title>" + Escaped(title) +
                    "</title><style>body{font:14px sans-serif;margin:0}main{padding:4px 20px}td{padding:4px 12px 4px 0}"
                    "header{background:#24476b;color:white;padding:10px 20px}</style><header><img src=/logo.svg> " +
                    Escaped(device.Name) + " at " + IpText(device.Ip) + "</header><main><h2>" + Escaped(title) +
                    "</h2>" + content + "</main>"};
}

std::string Field(const std::string& label, const std::string& name, const std::string& attributes)
{
    return "<tr><td>" + label + "<td><input name=" + name + ' ' + attributes + '>';
}

std::string Form(const std::string& attributes, const std::string& fields, const std::string& button)
{
    return "<form method=post " + attributes + "><table>" + fields +
           "</table><p><input type=submit name=button value=" + button + "></form>";
}

TWebAnswer ContentPage(TDevice& device, const TWebRequest& request)
{
    const std::string path = request.Path();
    const std::string title = path.substr(path.rfind('/') + 1);
    if (path == "/config.bin")
        return {200, WebBackupOf(device),
                "Content-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=config.bin\r\n"};
    if (Mentions(path, {"logout"}))
        return Page(device, title, "<script>top.location = '/'</script>");
    if (Mentions(path, {"upload", "upgrade", "firmware"}))
        return Page(device, title, Form("enctype=multipart/form-data", Field("File", "file", "type=file"), "Upload"));
    if (Mentions(path, {"backup", "download", "conf_save"}))
        return Page(device, title, "<a href=/config.bin>config.bin</a>" + Form("action=/config.bin", "", "Save"));
    if (Mentions(path, {"home"}))
        return {.Body = "<frameset rows='*,30'><frame name=main src=/settings.htm><frame src=/logo.svg></frameset>"};

    TFields& values = device.State<TWebSite>().Forms[path];
    if (request.Method == "POST")
    {
        values = FieldsOf(request.Body);
        return Redirect(request.Target);
    }
    const auto field = [&](const std::string& label, const std::string& name) {
        return Field(label, name, "value='" + Escaped(values[name]) + "'");
    };
    return Page(device, title, Form("", field("Description", "description") + field("Interval", "interval"), "Apply"));
}

TWebAnswer AnswerInWebSession(TDevice& device, const TWebRequest& request)
{
    std::string& token = device.State<TWebSite>().Token;
    if (request.Target == "/login")
    {
        TFields fields = FieldsOf(request.Body);
        if (fields["user"] != device.User || fields["password"] != device.Password)
            return Redirect("/wmi/relogin");
        token = "?Gambit=" + std::to_string(device.Plant.Random());
        return Redirect("/iss/main.html" + token);
    }
    if (!request.Target.starts_with("/iss/"))
        return Page(
            device, "Login",
            Form("action=/login", Field("User", "user", "") + Field("Password", "password", "type=password"), "Login"));
    return !token.empty() && request.Target.ends_with(token) ? ContentPage(device, request) : Redirect("/wmi/relogin");
}

} // namespace

std::vector<TWebRequest> TWebSite::RequestsOf(std::string_view method) const
{
    std::vector<TWebRequest> requests = Requests;
    std::erase_if(requests, [&](const TWebRequest& request) { return request.Method != method; });
    return requests;
}

TWebAnswer AnswerWebRequest(TDevice& device, const TWebRequest& request)
{
    TWebSite& site = device.State<TWebSite>();
    if (device.Plant.KeepsRecords)
        site.Requests.push_back(request);
    if (const auto given = site.Answers.find(request.Method + ' ' + request.Path()); given != site.Answers.end())
        return given->second;

    if (request.Target == "/logo.svg")
        return {200,
                "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='12'><circle cx='6' cy='6' r='6' "
                "fill='#6c6'/></svg>",
                "Content-Type: image/svg+xml\r\n"};
    if (device.Model.NeedsNoLogin())
        return AnswerInWebSession(device, request);

    const std::string login = WebLoginOf(device);
    const bool hasCookie = Mentions("; " + request.Header("cookie") + ';', {"; auth=" + login + ';'});
    if (!hasCookie || request.Header("authorization") != "Basic " + login)
        return {401, "Unauthorized", "WWW-Authenticate: Basic realm=\"device\"\r\n"};
    return ContentPage(device, request);
}

std::string WebLoginOf(const TDevice& device)
{
    constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string login = device.User + ':' + device.Password;
    std::string text;
    for (size_t at = 0; at < login.size(); at += 3)
    {
        const std::string group = login.substr(at, 3);
        const uint32_t bits = TReader(TWriter().U8(0).Text(group, 3).Data).U32();
        for (size_t digit = 0; digit < 4; ++digit)
            text += digit <= group.size() ? Digits[bits >> (18 - 6 * digit) & 63] : '=';
    }
    return text;
}

std::string WebBackupOf(const TDevice& device)
{
    return std::string("CFG\0\xFF", 5) + MacText(device.Mac) + '\n' + device.Name + '\n';
}

} // namespace Lab
