#include "pages/MeteorShowers.h"

const std::array<MeteorShower, 10> &MeteorShowers()
{
    // One row per tab, in tab order.
    // clang-format off
    static const std::array<MeteorShower, 10> showers = {{
        {"Quadrantids", "Quadrantids", 1, "Memo2", 13,
         {QStringLiteral("Date - January 3"), QStringLiteral("Time - 3 AM"),
          QStringLiteral("Duration - 1 day"), QStringLiteral("Average Hourly Rate - 40"),
          QString(), QString()}},
        {"Lyrids", "Lyrids", 4, "Memo9", 13,
         {QStringLiteral("Date - April 21 "), QStringLiteral("Time - 11 PM"),
          QStringLiteral("Duration - 2 days"), QStringLiteral("Average Hourly Rate - 15"),
          QString(), QString()}},
        {"Eta_Aquarids", "Eta Aquarids", 5, "Memo10", 13,
         {QStringLiteral("Date - May 4"), QStringLiteral("Time - 2 AM"),
          QStringLiteral("Duration - 3 days"), QStringLiteral("Average Hourly Rate - 20"),
          QString(), QString()}},
        {"DeltaAquarids", "Delta Aquarids", 7, "Memo11", 13,
         {QStringLiteral("Date - July 28"), QStringLiteral("Time - 5 AM"),
          QStringLiteral("Duration - 7 days"), QStringLiteral("Average Hourly Rate - 20"),
          QString(), QString()}},
        {"Perseids", "Perseids", 8, "Memo6", 12,
         {QStringLiteral("Date - August 11"), QStringLiteral("Time - 8 PM"),
          QStringLiteral("Duration - 5 days"), QStringLiteral("Average Hourly Rate - 50"),
          QStringLiteral("The Perseids are usually the most visible "),
          QStringLiteral("and spectacular of the meteor showers"), QString()}},
        {"Orionids", "Orionids", 10, "Memo7", 12,
         {QStringLiteral("Date - October 21"), QStringLiteral("Time - 12 PM"),
          QStringLiteral("Duration - 2 days"), QStringLiteral("Average Hourly Rate - 25"),
          QString(), QString()}},
        // No peak hour is given for the South Taurids: the shower is long and flat.
        {"SouthTaurids", "South Taurids", 11, "Memo8", 12,
         {QStringLiteral("Date - November 3"), QStringLiteral("Duration - 14 days"),
          QStringLiteral("Average Hourly Rate - 15"), QString(), QString()}},
        {"Leonids", "Leonids", 11, "Memo5", 12,
         {QStringLiteral("Date - November 17"), QStringLiteral("Time - 7 AM"),
          QStringLiteral("Duration - uncertain"), QStringLiteral("Average Hourly Rate - 15"),
          QString(), QString()}},
        {"Geminids", "Geminids", 12, "Memo4", 12,
         {QStringLiteral("Date - December 13"), QStringLiteral("Time - 7 PM"),
          QStringLiteral("Duration - 3 days"), QStringLiteral("Average Hourly Rate - 50"),
          QString(), QString()}},
        {"Ursids", "Ursids", 12, "Memo3", 12,
         {QStringLiteral("Date - December 22"), QStringLiteral("Time - 1 AM"),
          QStringLiteral("Duration - 2 days"), QStringLiteral("Average Hourly Rate - 15"),
          QString(), QString()}},
    }};
    // clang-format on
    return showers;
}

int MeteorTabForMonth(int month)
{
    const auto &showers = MeteorShowers();
    for (int tab = 0; tab < int(showers.size()); ++tab) {
        if (showers[std::size_t(tab)].tag >= month)
            return tab;
    }
    return 0;
}
