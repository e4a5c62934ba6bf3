1	serrcv
