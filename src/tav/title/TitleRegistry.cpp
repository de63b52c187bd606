#include "tav/title/TitleRegistry.h"

#include "tav/title/AccountInterlockDialog.h"
#include "tav/title/AgreementDialog.h"
#include "tav/title/ChooseByCountryDialog.h"
#include "tav/title/CrossPromotion.h"
#include "tav/title/FirstLoginDialog.h"
#include "tav/title/PublisherLogoState.h"
#include "tav/title/TakeOverCodeIssueDialog.h"
#include "tav/title/TakeOverCodeUseDialog.h"
#include "tav/title/TakeOverDialog.h"
#include "tav/title/TakeOverPasswordInputDialog.h"
#include "tav/title/TakeOverSuccessDialog.h"
#include "tav/title/TermsDialog.h"
#include "tav/title/TitleGameState.h"
#include "tav/title/TovanelMessageDialog.h"

#include "zokr/ZoStateFactory.h"

#include <functional>
#include <map>

namespace tav {

using zokr::ZoStateFactory;
using Title = TitleGameState;

namespace {

const std::map<std::string, std::function<void()>>& registrations()
{
    static const std::map<std::string, std::function<void()>> all{
        {Title::CLASS_NAME, [] { ZoStateFactory::registerState(Title::CLASS_NAME, [] { return std::make_shared<Title>(); }); }},
        {Title::AGREEMENT_DIALOG,
         [] {
             ZoStateFactory::registerStateTaking<Title::AgreementAnswer>(
                 Title::AGREEMENT_DIALOG, [](const Title::AgreementAnswer& answer) { return std::make_shared<AgreementDialog>(answer); });
         }},
        {Title::NAME_ENTRY_DIALOG,
         [] {
             ZoStateFactory::registerStateTaking<Title::NameAccepted>(
                 Title::NAME_ENTRY_DIALOG, [](const Title::NameAccepted& accepted) { return std::make_shared<FirstLoginDialog>(accepted); });
         }},
        {Title::TAKE_OVER_DIALOG,
         [] {
             ZoStateFactory::registerStateTaking<Title::TakeOverChoice>(
                 Title::TAKE_OVER_DIALOG, [](const Title::TakeOverChoice& answer) { return std::make_shared<TakeOverDialog>(answer); });
         }},
        {Title::PASSWORD_INPUT_DIALOG,
         [] {
             ZoStateFactory::registerStateTaking<Title::PasswordChosen>(
                 Title::PASSWORD_INPUT_DIALOG,
                 [](const Title::PasswordChosen& chosen) { return std::make_shared<TakeOverPasswordInputDialog>(chosen); });
         }},
        {Title::CODE_ISSUE_DIALOG,
         [] {
             ZoStateFactory::registerStateTaking<Title::IssuedCode>(
                 Title::CODE_ISSUE_DIALOG,
                 [](const Title::IssuedCode& issued) { return std::make_shared<TakeOverCodeIssueDialog>(issued.code); });
         }},
        {Title::CODE_USE_DIALOG,
         [] {
             ZoStateFactory::registerStateTaking<Title::CodeEntered>(
                 Title::CODE_USE_DIALOG, [](const Title::CodeEntered& entered) { return std::make_shared<TakeOverCodeUseDialog>(entered); });
         }},
        {Title::TAKE_OVER_SUCCESS_DIALOG,
         [] {
             ZoStateFactory::registerStateTaking<Title::Closed>(
                 Title::TAKE_OVER_SUCCESS_DIALOG, [](const Title::Closed& closed) { return std::make_shared<TakeOverSuccessDialog>(closed); });
         }},
        {Title::PUBLISHER_MESSAGE_DIALOG,
         [] {
             ZoStateFactory::registerStateTaking<Title::Question>(Title::PUBLISHER_MESSAGE_DIALOG, [](const Title::Question& question) {
                 return std::make_shared<TovanelMessageDialog>(question.message, question.answer);
             });
         }},
        {Title::COUNTRY_DIALOG,
         [] {
             ZoStateFactory::registerStateTaking<Title::CountryChosen>(
                 Title::COUNTRY_DIALOG, [](const Title::CountryChosen& chosen) { return std::make_shared<ChooseByCountryDialog>(chosen); });
         }},
        {Title::CROSS_PROMOTION_STATE,
         [] { ZoStateFactory::registerState(Title::CROSS_PROMOTION_STATE, [] { return std::make_shared<CrossPromotion>(); }); }},
        {AccountInterlockDialog::CLASS_NAME,
         [] {
             ZoStateFactory::registerState(AccountInterlockDialog::CLASS_NAME, [] { return std::make_shared<AccountInterlockDialog>(); });
         }},
        {PublisherLogoState::TERMS_DIALOG,
         [] {
             ZoStateFactory::registerStateTaking<std::function<void(int)>>(
                 PublisherLogoState::TERMS_DIALOG, [](const std::function<void(int)>& agreed) { return std::make_shared<TermsDialog>(agreed); });
         }},
        {PublisherLogoState::CLASS_NAME,
         [] {
             ZoStateFactory::registerStateTaking<std::function<void()>>(
                 PublisherLogoState::CLASS_NAME, [](const std::function<void()>& done) { return std::make_shared<PublisherLogoState>(done); });
         }},
    };
    return all;
}

} // namespace

void TitleRegistry::registerStates()
{
    for (const auto& [name, registration] : registrations())
        registration();
}

bool TitleRegistry::registerState(const std::string& className)
{
    const auto found = registrations().find(className);
    if (found == registrations().end())
        return false;
    found->second();
    return true;
}

} // namespace tav
