// Placeholder: the reader simulator is being written.
