// The page's side of the games services: the addresses the game opens (more games, the like and
// share buttons). The leaderboards themselves are kept by the game and shown on the stage's card.

export const games = {
  openAddress(address) { window.open(address, '_blank', 'noopener,noreferrer'); },
};
