#include "src/play/CheerUpManager.h"

CheerUpManager::CheerUpManager(VortelGameDirector* director) : director_(director) {}

void CheerUpManager::addNewCheerUpInfo(const CheerUpInfo&) {}
