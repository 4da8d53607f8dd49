// What a device's web interface answers. Every path gives a plausible page, chosen by the words in its name:
//
//     ...logout...                         sends the browser to the root
//     ...upload, upgrade, firmware...      a form with a file
//     ...backup, download, conf_save...    a link and a form that both give the configuration as a file
//     ...home...                           frames around a settings form
//     anything else                        a settings form that keeps its values
//
// The pages want Basic authentication and the "auth" cookie. A model that needs no login has a login form at its root
// instead, which leads to a token that its pages below "/iss/" want as their query.
#pragma once

#include "lab/Device.h"

namespace Lab
{

struct TWebRequest
{
    std::string Method;
    std::string Target;                         // the path with its query
    std::map<std::string, std::string> Headers; // names in lower case
    std::string Body;

    std::string Header(const std::string& name) const { return Headers.contains(name) ? Headers.at(name) : ""; }
    std::string Path() const { return Target.substr(0, Target.find('?')); }
};

struct TWebAnswer
{
    static constexpr int HangUp = 0;
    static constexpr int Silence = -1;

    int Status = 200; // or one of the above
    std::string Body;
    std::string Headers = "Content-Type: text/html; charset=utf-8\r\n";
};

// A device's State<TWebSite>().
struct TWebSite
{
    std::vector<TWebRequest> RequestsOf(std::string_view method) const;

    std::vector<TWebRequest> Requests;                               // oldest first
    std::map<std::string, std::map<std::string, std::string>> Forms; // by path, then by field
    std::string Token;                                               // of the web session, from the "?" on
    std::map<std::string, TWebAnswer> Answers;                       // these stand in for its own, by "POST /path"
};

TWebAnswer AnswerWebRequest(TDevice& device, const TWebRequest& request);

// "user:password" in Base64.
std::string WebLoginOf(const TDevice& device);
// The file that its backup pages give.
std::string WebBackupOf(const TDevice& device);

} // namespace Lab
