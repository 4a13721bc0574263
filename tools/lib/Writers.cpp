// Format writers live beside this file, one per format.
