#include "src/play/SlideInMessageManager.h"

SlideInMessageManager::SlideInMessageManager(VortelGameDirector* director) : director_(director) {}
