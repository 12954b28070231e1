// How an edition of the client takes a newer version. The Windows client hands
// over to the signed installer; the Linux edition comes in a package that its
// system's package manager updates, so it only tells the player.
#pragma once

enum class UpdateRoute {
    Installer,       // download, check and start the signed installer, then close
    PackageManager,  // show once per version which package to update; start nothing
};

// The route of the edition this build makes.
UpdateRoute EditionUpdateRoute();
