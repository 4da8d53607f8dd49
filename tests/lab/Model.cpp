#include "lab/Model.h"

#include "lab/Md5.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace Lab
{
namespace
{

constexpr std::pair<const char*, int TModel::*> Numbers[] = {
    {"PortNum", &TModel::PortNum},
    {"TrunkGroupNum", &TModel::TrunkGroupNum},
    {"TrunkMemberNum", &TModel::TrunkMemberNum},
    {"SmtpRecipientNum", &TModel::SmtpRecipientNum},
    {"SecureIpNum", &TModel::SecureIpNum},
    {"SnmpCommunityNum", &TModel::SnmpCommunityNum},
    {"TagVidNum", &TModel::TagVidNum},
    {"Banner", &TModel::Banner},
    {"Type", &TModel::Type},
};

std::vector<TModel> ReadModels(const std::filesystem::path& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(file, line);)
        if (const size_t sign = line.find('='); sign != std::string::npos)
            values.emplace(line.substr(0, sign), line.substr(sign + 1));

    std::vector<TModel> models(std::stoul(values.at("devicenum")));
    for (size_t index = 0; index < models.size(); ++index)
    {
        const std::string row = std::to_string(index);
        models[index].Name = values.at("Name" + row);
        models[index].Id = values.at("ID" + row);
        for (const auto& [key, field] : Numbers)
            models[index].*field = std::stoi(values.at(key + row));
    }
    return models;
}

} // namespace

uint32_t TModel::Key() const
{
    const TBytes digest = Md5(BytesOf(Id));
    return Ip(digest[3], digest[2], digest[1], digest[0]);
}

std::string TModel::MadeUpId() const
{
    std::string id = Name;
    for (const auto& [key, field] : Numbers)
        id += '-' + std::to_string(this->*field);
    return id;
}

std::filesystem::path SampleModelTable()
{
    return SAMPLE_MODEL_TABLE;
}

const std::vector<TModel>& SampleModels()
{
    static const std::vector<TModel> models = ReadModels(SampleModelTable());
    return models;
}

const TModel& SampleModel(std::string_view name)
{
    const auto found = std::ranges::find(SampleModels(), name, &TModel::Name);
    if (found == SampleModels().end())
        throw std::out_of_range("no sample model is named " + std::string(name));
    return *found;
}

const TModel& ModelOfFamily(int family)
{
    const auto found = std::ranges::find(SampleModels(), family, &TModel::Family);
    if (found == SampleModels().end())
        throw std::out_of_range("no sample model is of family " + std::to_string(family));
    return *found;
}

std::string ModelTableText(const std::vector<TModel>& models)
{
    std::ostringstream text;
    text << "devicenum=" << models.size() << '\n';
    for (size_t row = 0; row < models.size(); ++row)
    {
        text << "Name" << row << '=' << models[row].Name << "\nID" << row << '=' << models[row].Id << '\n';
        for (const auto& [key, field] : Numbers)
            text << key << row << '=' << models[row].*field << '\n';
    }
    return text.str();
}

} // namespace Lab
