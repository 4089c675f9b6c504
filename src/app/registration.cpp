// Component registration of every game folder.
