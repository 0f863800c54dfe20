#include "Game.h"

#include "Random.h"

Trump Deck;
TCard Hand[HandSize];
int Bet = 0;
bool FirstDeal = false;
std::int32_t Score = StartingScore;
std::int32_t WinCount = 0;
std::int32_t LoseCount = 0;
std::int32_t HandCount[Categories] = {};

const QString PromptText[Prompts] = {
    QStringLiteral("ベットして下さい"),
    QStringLiteral("さらにベットまたは配るを押してください"),
    QStringLiteral("配るを押してください"),
    QStringLiteral("change/hold を選び、配るを押してください"),
};

namespace {

QString Result(HandCategory category)
{
    return QString::fromUtf8(CategoryName[category]) + QStringLiteral(". OK を押してください");
}

} // namespace

const QString ResultText[Categories + 1] = {
    Result(RoyalStraightFlash), Result(StraightFlash), Result(FourCard), Result(FullHouse), Result(Flash),
    Result(Straight),           Result(ThreeCard),     Result(TwoPair),  Result(Loss),
};

namespace {

// Counts only an edited save file can push past the 32-bit range; they wrap like the
// machine's own arithmetic instead of overflowing.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b)
{
    return std::int32_t(std::uint32_t(a) + std::uint32_t(b));
}

} // namespace

void RaiseBet()
{
    if (Bet < BetLimit)
        ++Bet;
}

void SetMaxBet()
{
    Bet = BetLimit;
}

void CancelBet()
{
    Bet = 0;
}

void StartHand()
{
    for (TCard &card : Hand)
        card.ResetHold();
    // A new hand draws from the full deck, also after a deal whose pictures failed to show.
    Deck.ClearDealt();
}

void DrawCards()
{
    // Each draw whose pictures failed to show leaves its cards out; before the deck could
    // run dry, only the cards now on the table stay out.
    int wanted = 0;
    for (const TCard &card : Hand)
        wanted += card.IsHold() ? 0 : 1;
    if (FreeCards(Deck) < wanted) {
        Deck.ClearDealt();
        for (const TCard &card : Hand)
            Deck.SetDealt(card.GetSuit(), card.GetNumber() - 1);
    }

    for (TCard &card : Hand)
        if (!card.IsHold())
            DrawCard(card, Deck);
}

void EndHand()
{
    FirstDeal = true;
    Deck.ClearDealt();
}

bool ToggleHold(int position)
{
    TCard &card = Hand[position];
    if (card.IsHold())
        card.ResetHold();
    else
        card.SetHold();
    return card.IsHold();
}

HandCategory SettleHand()
{
    std::array<CardFace, HandSize> faces;
    for (int i = 0; i < HandSize; ++i)
        faces[i] = {Hand[i].GetSuit(), Hand[i].GetNumber()};
    const HandCategory category = JudgeCards(faces);

    if (category != Loss) {
        Score = WrapAdd(Score, Payout[category] * Bet);
        HandCount[category] = WrapAdd(HandCount[category], 1);
        WinCount = WrapAdd(WinCount, 1);
    } else {
        Score = WrapAdd(Score, -Bet);
        LoseCount = WrapAdd(LoseCount, 1);
    }
    return category;
}

RecordData CurrentRecord()
{
    RecordData record{Score, WinCount, LoseCount};
    std::copy(std::begin(HandCount), std::end(HandCount), record.begin() + RecordCounts);
    return record;
}

void SetRecord(const RecordData &record)
{
    Score = record[RecordScore];
    WinCount = record[RecordWins];
    LoseCount = record[RecordLosses];
    std::copy(record.begin() + RecordCounts, record.end(), std::begin(HandCount));
}

const QString CardBackName = QStringLiteral("Card back");

QString CardName(const TCard &card)
{
    return QString::fromStdString(FaceName(card.GetSuit(), card.GetNumber()));
}

QStringList PictureFileNames()
{
    QStringList names{QString::fromLatin1(CardBackFileName)};
    const Trump deck;
    for (int s = 0; s < Trump::Suits; ++s)
        for (int i = 0; i < Trump::Ranks; ++i)
            names << QString::fromStdString(deck.GetFileName(s, i));
    return names;
}
